// The rendered sound of every amp and every stomp, one model at a time, pinned: the shipped DI
// clip, a 1 kHz sine and a noise burst go through the model alone (no other stomp, no
// cabinet) at blocks of 128 and of 256 frames, every continuous knob turned away from its
// factory place so that each setter's mapping is in the sound, and the samples' hash must
// match the one recorded when the model's sound was last accepted. A change that alters a
// model's sound on purpose records its new hashes in its own commit and says why; a change
// to how the models are built (their shared parts, their set-up) must move none.

#include "EngineTestHost.h"

#include "Application/Sources/Engine/EngineTables.h"
#include "MTK/LAF/LAF_DecodedFile.h"
#include "Platform/VectorMath/VectorKernels.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

// The macro must expand to a string literal. The directory is fixed when the test is built, so the
// clip is found whatever directory the test runs from.
const std::string kDiClip = std::string(TONEWELL_SOURCE_RESOURCES) + "/guitar_di.wav";

// Returns the clip's left channel alone, or an empty vector when the file can't be opened. The
// failure is reported with EXPECT because gtest's ASSERT macros return without a value and so
// don't compile in a function that returns one; the length check in the test then stops the run.
std::vector<float> ReadDiClip()
{
    std::string error;
    auto file = LAF::OpenDecodedFile(kDiClip, error);
    EXPECT_TRUE(file) << error;
    if (!file)
        return {};
    // Read takes a buffer for each channel, so the right one is filled and then dropped.
    std::vector<float> left(static_cast<size_t>(file->Frames())), right(left.size());
    file->Reserve(static_cast<int>(left.size()));
    const int read = file->Read(left.data(), right.data(), static_cast<int>(left.size()));
    // Cuts the buffer to what was really read. The clamp matters because a negative count cast to
    // size_t would ask for an enormous vector.
    left.resize(static_cast<size_t>(std::max(read, 0)));
    return left;
}

// The DI clip, a quarter second of silence, a second of 1 kHz sine, silence, a fifth of a
// second of white noise and half a second for the tails (delays, reverbs) to sound.
std::vector<float> TestProgramme()
{
    // A quarter of a second at 44.1 kHz; the lengths below are counted in samples at that rate, so
    // 4 * kQuarter is one second and 8820 a fifth of one.
    constexpr int kQuarter = 11025;
    auto signal = ReadDiClip();
    auto append = [&](const std::vector<float>& part) { signal.insert(signal.end(), part.begin(), part.end()); };
    append(std::vector<float>(kQuarter, 0.0f));
    append(TestSupport::Sine(1000.0, 0.3, 4 * kQuarter));
    append(std::vector<float>(kQuarter, 0.0f));
    append(TestSupport::WhiteNoise(0.5, 8820, 7));
    append(std::vector<float>(2 * kQuarter, 0.0f));
    // Rounds down to whole blocks of 256, which are whole blocks of 128 too. The parts appended
    // here come to 97020 samples, which alone would be cut to 378 * 256 = 96768. RenderModel
    // relies on this: it always passes a full block and would run past the end of both buffers on
    // a remainder.
    signal.resize(signal.size() / 256 * 256);
    return signal;
}

// 64-bit FNV-1a over the samples' bytes: each byte is xored in before the multiply, so the order
// of samples counts as well as their values. Any change to this function, even one that hashes
// just as well, invalidates every recorded hash.
uint64_t Fnv1a(const std::vector<float>& samples)
{
    uint64_t hash = 14695981039346656037ull;
    for (float s : samples) {
        // Hashes the exact bit pattern, so a difference in the last bit of one sample shows, and
        // 0.0f and -0.0f count as different.
        const uint32_t bits = std::bit_cast<uint32_t>(s);
        for (int b = 0; b < 4; ++b) {
            // Takes the low byte first by shifting, not by reading memory, so the result doesn't
            // depend on the machine's byte order: 1.0f, 0x3f800000, goes in as 00, 00, 80, 3f.
            hash ^= (bits >> (8 * b)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// Amps and stomps are numbered separately and both start at 1, so a chain number identifies a
// model only together with its kind.
enum class Kind { Amp, Stomp };

// One line of kModels. The entries are filled by position, and the test prints its failures in the
// same order, so a change to the fields has to be carried into both.
struct ModelCase {
    const char* name;
    Kind kind;
    int chainId; // the chain's model number
    uint64_t hash128;
    uint64_t hash256;
};

// Names the case in test listings (ctest, failures) by its model.
void PrintTo(const ModelCase& model, std::ostream* os) { *os << model.name; }

// The interface's model index of a chain model; -1 when the interface cannot reach it.
int InterfaceIndex(const ModelCase& model)
{
    const bool amp = model.kind == Kind::Amp;
    const int count = amp ? ProductCodes::kAmpCount : ProductCodes::kStompCount;
    // The engine tables map index to chain number, so the way back is a search; the first index
    // that gives the number wins.
    for (int index = 0; index < count; ++index)
        if ((amp ? EngineTables::ChainAmpForIndex(index) : EngineTables::ChainStompForIndex(index)) == model.chainId)
            return index;
    return -1;
}

// Builds a fresh host and engine for each call, so no filter state, delay line or setting from one
// rendering reaches the next. The engine is prepared for 256 frames in both cases, which leaves
// the size of the processed blocks as the one difference between the two renderings.
std::vector<float> RenderModel(const ModelCase& model, const std::vector<float>& input, int block)
{
    EngineTestHost host;
    DspEngine engine{&host};
    PrepareEngine(engine, 256);
    // Silences all four stomp slots first; a stomp under test goes into the first slot and is
    // switched back on below.
    for (int slot = 0; slot < 4; ++slot)
        engine.Bypass(Chain::kSectionStomp1 + slot, true);
    const int section = model.kind == Kind::Amp ? Chain::kSectionAmp : Chain::kSectionStomp1;
    if (model.kind == Kind::Stomp)
        engine.Bypass(Chain::kSectionAmp, true);
    const int index = InterfaceIndex(model);
    // An amp rendered this way skips the knob and tempo settings of the other branch. A stomp that
    // ends up here fails the test, since each stomp is expected to have an interface index.
    if (index < 0) {
        // Not on the interface: the model as the chain builds it, with its own defaults.
        EXPECT_EQ(model.kind, Kind::Amp);
        engine.SelectAmp(static_cast<Chain::Amps>(model.chainId));
    } else {
        // The model has to be in place before the loop, because the row count, the bypass row and
        // the row types are asked of the section that now holds it.
        SelectWithDefaults(engine, section, index);
        // Held to the end of this branch, so it covers all the parameter writes and the tempo.
        DspEngine::ChainLock lock(engine);
        const int bypassRow = engine.DspGetBypassParameterForEffectInSection(section);
        for (int row = 0; row < engine.DspGetParametersCount(section); ++row) {
            // Rows that switch or choose something instead of shaping the model's sound: bypass
            // and, for an amp, cabinet and microphone. They keep what the selection gave them.
            const bool controlRow =
                row == bypassRow || (model.kind == Kind::Amp && (row == engine.DspGetCabIndexForAmpInSection(section) ||
                                                                 row == engine.DspGetMicIndexForAmpInSection(section)));
            // State type 0 marks a continuous knob. Rows 0 to 3 get 0.35, 0.45, 0.55 and 0.65,
            // then row 4 starts again at 0.35, so neighbouring knobs stand at different places and
            // a mix-up between them can show in the hash.
            if (!controlRow && engine.GetParameterStateType(section, row) == 0)
                engine.DspSetParameter(section, row, 0.35f + 0.1f * static_cast<float>(row % 4));
        }
        // Zero on the bypass row means the model is on.
        engine.DspSetParameter(section, bypassRow, 0.0f);
        // Pins the tempo, one beat every 0.6 seconds, for models whose timing follows it.
        engine.UpdateBpm(100.0f);
    }
    // Needed on both paths: it lifts the bypass set on the first stomp slot above, and the branch
    // that selects an amp by chain number never touches bypass itself.
    engine.Bypass(section, false);
    engine.Bypass(Chain::kSectionCabinet, true);
    std::vector<float> out(input.size());
    for (size_t start = 0; start < input.size(); start += static_cast<size_t>(block))
        engine.ProcessRigLocked(input.data() + start, out.data() + start, block);
    return out;
}

// Holds no state, because each rendering sets up its own engine.
class ModelRenderHash : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelRenderHash, RendersTheRecordedSamplesAtBothBlockSizes)
{
    // The hashes are of the baseline vector kernels, which render alike on every x86-64
    // machine; the AVX2 ones agree with them within float rounding only.
    setenv("TONEWELL_BASELINE_SIMD", "1", 1);
    // Compares addresses, so it checks which kernel set is in use and not whether two sets behave
    // alike.
    ASSERT_EQ(&Platform::ActiveKernels(), &Platform::BaselineKernels())
        << "the kernels were chosen before this test ran: run it in a process of its own, as ctest does";
    const ModelCase& model = GetParam();
    const auto input = TestProgramme();
    // Catches a missing or shortened clip before anything is hashed. The appended parts give only
    // 97020 samples against the 352800 required, so the clip itself must bring about 5.8 seconds.
    ASSERT_GT(input.size(), 8u * 44100u);
    const auto out128 = RenderModel(model, input, 128);
    const auto out256 = RenderModel(model, input, 256);
    // NaN and infinity have bit patterns too and would hash repeatably, so a broken rendering
    // could otherwise be recorded as the accepted one.
    ASSERT_TRUE(TestSupport::AllFinite(out128));
    EXPECT_GT(TestSupport::Rms(out128), 1e-5) << "a model that renders silence pins nothing";
    const uint64_t h128 = Fnv1a(out128), h256 = Fnv1a(out256);
    char row[160];
    // Writes the result as a kModels entry, ready to replace the old one once a change of sound is
    // accepted. The hashes are padded to 16 digits, and the longest name in the table gives about
    // 90 characters, well inside the buffer. The casts match %llx, as uint64_t may be a plain
    // unsigned long.
    std::snprintf(row, sizeof row, "{\"%s\", Kind::%s, %d, 0x%016llxull, 0x%016llxull}", model.name,
                  model.kind == Kind::Amp ? "Amp" : "Stomp", model.chainId, static_cast<unsigned long long>(h128),
                  static_cast<unsigned long long>(h256));
    // EXPECT, not ASSERT, so that a mismatch at 128 frames still lets the 256-frame hash be
    // checked.
    EXPECT_EQ(h128, model.hash128) << "rendered " << row;
    EXPECT_EQ(h256, model.hash256) << "rendered " << row;
}

// Chain numbers must stay in the order in which the factory lists them, as the last test compares
// whole lists. Most models hash the same at both block sizes, but Wah, NoiseFilter, DunlopCW and
// VoxWah don't, so one column can't simply be copied from the other.
constexpr ModelCase kModels[] = {
    {"OstrelReverb", Kind::Amp, 1, 0x04291f82f293c74full, 0x04291f82f293c74full},
    {"VoxAC30", Kind::Amp, 2, 0x34543d5928ac963full, 0x34543d5928ac963full},
    {"MarshallJCM800", Kind::Amp, 3, 0xc21648d17a335340ull, 0xc21648d17a335340ull},
    {"AmpegSVTClassic", Kind::Amp, 4, 0xdd3cd2eb46cba35full, 0xdd3cd2eb46cba35full},
    {"MesaTriple", Kind::Amp, 5, 0xf59f8e0619637ea8ull, 0xf59f8e0619637ea8ull},
    {"DravelOstrelReverb", Kind::Amp, 6, 0xee5e7119b87817e2ull, 0xee5e7119b87817e2ull},
    {"DravelVantorel", Kind::Amp, 7, 0xae23cc52cdbec609ull, 0xae23cc52cdbec609ull},
    {"DravelWrenLark", Kind::Amp, 8, 0xa1244cc97d862f22ull, 0xa1244cc97d862f22ull},
    {"DravelLowmark59", Kind::Amp, 9, 0xea2306ab5e63d127ull, 0xea2306ab5e63d127ull},
    {"Dravel65MorvaleReverb", Kind::Amp, 10, 0x2df26c5305ec553cull, 0x2df26c5305ec553cull},
    {"MarshallAFD100", Kind::Amp, 11, 0x71efa3931ab157d0ull, 0x71efa3931ab157d0ull},
    {"MarshallJCM2555", Kind::Amp, 12, 0xf19c76037e999f0aull, 0xf19c76037e999f0aull},
    {"SoldanoSLO100", Kind::Amp, 13, 0xae979c433761fd17ull, 0xae979c433761fd17ull},
    {"AmpegB15W", Kind::Amp, 14, 0x62073f7d5df8968full, 0x62073f7d5df8968full},
    {"DravelPavrine", Kind::Amp, 15, 0x40830c088fdc0b0bull, 0x40830c088fdc0b0bull},
    {"MarshallJTM45MkIINonFlexi", Kind::Amp, 16, 0x4ced78f64615b3cfull, 0x4ced78f64615b3cfull},
    {"PeaveyRKT5150", Kind::Amp, 17, 0xaa923e16be433754ull, 0xaa923e16be433754ull},
    {"RandallWarhead", Kind::Amp, 18, 0x72f13abbfb12bff1ull, 0x72f13abbfb12bff1ull},
    {"BrekkaMH200", Kind::Amp, 19, 0xce715f1188341245ull, 0xce715f1188341245ull},
    {"BrekkaMH30", Kind::Amp, 20, 0xa5d627338749e21full, 0xa5d627338749e21full},
    {"BrekkaDualDread", Kind::Amp, 21, 0xd6555763e68847dcull, 0xd6555763e68847dcull},
    {"BrekkaKV120", Kind::Amp, 22, 0x249cc17d23db32bbull, 0x249cc17d23db32bbull},
    {"BrekkaKV50", Kind::Amp, 23, 0x6097c8c0c4d5b944ull, 0x6097c8c0c4d5b944ull},
    {"BrekkaCragvel50", Kind::Amp, 24, 0x79fe009306fe0989ull, 0x79fe009306fe0989ull},
    {"BrekkaGaleborn200", Kind::Amp, 25, 0xff86d4db4e26809aull, 0xff86d4db4e26809aull},
    {"BrekkaWeeDread", Kind::Amp, 26, 0x7982fec77c2ada2eull, 0x7982fec77c2ada2eull},
    {"EnglPowerball", Kind::Amp, 27, 0x54506dc96603918bull, 0x54506dc96603918bull},
    {"EnglDunmarr", Kind::Amp, 28, 0x35371b8491e37c85ull, 0x35371b8491e37c85ull},
    {"Chorus", Kind::Stomp, 1, 0xe27e0c766d553032ull, 0xe27e0c766d553032ull},
    {"Delay", Kind::Stomp, 2, 0x5c50b2815be70d88ull, 0x5c50b2815be70d88ull},
    {"Distortion", Kind::Stomp, 3, 0x32f4cccc42bf6d22ull, 0x32f4cccc42bf6d22ull},
    {"Flanger", Kind::Stomp, 4, 0x08e8782fc63e1fbcull, 0x08e8782fc63e1fbcull},
    {"Octaver", Kind::Stomp, 5, 0x7119971dd240444aull, 0x7119971dd240444aull},
    {"Wah", Kind::Stomp, 6, 0x279c0b3610a7a5cfull, 0x882ae5c44cd1c203ull},
    {"EnvelopeFilter", Kind::Stomp, 7, 0x7398dae1f2b47f6bull, 0x7398dae1f2b47f6bull},
    {"Fuzz", Kind::Stomp, 8, 0xf34e67d6e4d5a3efull, 0xf34e67d6e4d5a3efull},
    {"Overdrive", Kind::Stomp, 9, 0xa44ae2d2216d76ecull, 0xa44ae2d2216d76ecull},
    {"Phaser", Kind::Stomp, 10, 0x12140c81e501df6bull, 0x12140c81e501df6bull},
    {"NoiseFilter", Kind::Stomp, 11, 0x270873f27ad9e4baull, 0x8dddd82a7c857ba1ull},
    {"DynaComp", Kind::Stomp, 12, 0x711736ee3639eb06ull, 0x711736ee3639eb06ull},
    {"Limiter", Kind::Stomp, 13, 0x8cca58684d67dba6ull, 0x8cca58684d67dba6ull},
    {"ParametricEq", Kind::Stomp, 14, 0x03304ccfbc21dd4full, 0x03304ccfbc21dd4full},
    {"GraphicEq", Kind::Stomp, 15, 0xdb36710f422f2a28ull, 0xdb36710f422f2a28ull},
    {"Reverb", Kind::Stomp, 16, 0xf3c5117aeb6dca02ull, 0xf3c5117aeb6dca02ull},
    {"DravelGrister", Kind::Stomp, 17, 0x49c80d05d5f941baull, 0x49c80d05d5f941baull},
    {"DravelOverdrive", Kind::Stomp, 18, 0xaf5b9b7decf3b3fdull, 0xaf5b9b7decf3b3fdull},
    {"TapeEcho", Kind::Stomp, 19, 0x90d5cf46ccfcb5beull, 0x90d5cf46ccfcb5beull},
    {"DravelPhaser", Kind::Stomp, 20, 0xd5f9beecf6ad5fcdull, 0xd5f9beecf6ad5fcdull},
    {"DravelCompressor", Kind::Stomp, 21, 0x6af74ea8aa796514ull, 0x6af74ea8aa796514ull},
    {"VoicePitchFix", Kind::Stomp, 22, 0x1036de30f7bea264ull, 0x1036de30f7bea264ull},
    {"VoiceMorph", Kind::Stomp, 23, 0xa7e9f5ffae0e1286ull, 0xa7e9f5ffae0e1286ull},
    {"VoiceDouble", Kind::Stomp, 24, 0xa257337a3ba5ca27ull, 0xa257337a3ba5ca27ull},
    {"VoiceChoir", Kind::Stomp, 25, 0x24f5b936a13fdfb6ull, 0x24f5b936a13fdfb6ull},
    {"DeEsser", Kind::Stomp, 26, 0x8dd8b7d9bcbd9014ull, 0x8dd8b7d9bcbd9014ull},
    {"MXRSmartGate", Kind::Stomp, 27, 0x13f083ac0c421e66ull, 0x13f083ac0c421e66ull},
    {"DunlopCW", Kind::Stomp, 28, 0x341ac125a2b60d02ull, 0x247592ba68fe9c01ull},
    {"MXRBlueBox", Kind::Stomp, 29, 0xd017adcc8d15b850ull, 0xd017adcc8d15b850ull},
    {"Booster", Kind::Stomp, 30, 0x75bca684f1696072ull, 0x75bca684f1696072ull},
    {"MXRStereoChorus", Kind::Stomp, 31, 0x93a03d019bfad5ccull, 0x93a03d019bfad5ccull},
    {"BossDD3", Kind::Stomp, 32, 0x0572d9f382514302ull, 0x0572d9f382514302ull},
    {"TRexSkarvell", Kind::Stomp, 33, 0x76bce63b99f7f334ull, 0x76bce63b99f7f334ull},
    {"BigMuffPi", Kind::Stomp, 34, 0x77bb10ffe87b5c36ull, 0x77bb10ffe87b5c36ull},
    {"BossHM2", Kind::Stomp, 35, 0x73cb13df3b0e8b07ull, 0x73cb13df3b0e8b07ull},
    {"FuzzFace", Kind::Stomp, 36, 0x116fbdeea99b363full, 0x116fbdeea99b363full},
    {"Octavia", Kind::Stomp, 37, 0x9fb691b33e1e8b2cull, 0x9fb691b33e1e8b2cull},
    {"UniVibe", Kind::Stomp, 38, 0xb0bfdce9f544ab41ull, 0xb0bfdce9f544ab41ull},
    {"VoxWah", Kind::Stomp, 39, 0x1e718a8702f6fe1cull, 0x0e5cb78a68e0ab2bull},
    {"VoiceWhammy", Kind::Stomp, 40, 0xd1227455118d147bull, 0xd1227455118d147bull},
    {"MXR117Flanger", Kind::Stomp, 41, 0x1060bce9bd6a6ef1ull, 0x1060bce9bd6a6ef1ull},
    {"BrekkaDelay", Kind::Stomp, 42, 0x17be4c4b013f9965ull, 0x17be4c4b013f9965ull},
    {"BrekkaDistortion", Kind::Stomp, 43, 0xf8e288453e15f1e5ull, 0xf8e288453e15f1e5ull},
    {"BrekkaTremolo", Kind::Stomp, 44, 0xe8a3418607095a24ull, 0xe8a3418607095a24ull},
};

// The model's name becomes the end of the test's name, so each must be unique in the table, across
// amps and stomps together, and hold only letters, digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(EveryModel, ModelRenderHash, ::testing::ValuesIn(kModels),
                         [](const auto& generated) { return std::string(generated.param.name); });

// Keeps the table complete: a model registered with the factory but not listed here, or listed but
// no longer registered, fails.
TEST(ModelRenderHashTable, ListsEveryModelTheChainBuilds)
{
    std::vector<int> amps, stomps;
    for (const ModelCase& model : kModels)
        (model.kind == Kind::Amp ? amps : stomps).push_back(model.chainId);
    // Vector equality compares length and order as well as content, so a duplicate or a swapped
    // pair of rows fails too.
    EXPECT_EQ(amps, Chain::ModelFactory::RegisteredAmpIds());
    EXPECT_EQ(stomps, Chain::ModelFactory::RegisteredStompIds());
}

} // namespace

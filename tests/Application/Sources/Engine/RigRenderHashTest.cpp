// The rendered sound of whole rigs, pinned: the shipped DI clip goes through five rigs and
// the samples' hash must match the one recorded when the rig's sound was last accepted. A
// change that alters the sound on purpose records new hashes in its own commit and says why;
// any other change that moves a hash has changed what the player hears.

#include "EngineTestHost.h"

#include "MTK/LAF/LAF_DecodedFile.h"
#include "Platform/VectorMath/VectorKernels.h"
#include "Support/Measure.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kDiClip = std::string(TONEWELL_SOURCE_RESOURCES) + "/guitar_di.wav";

constexpr int kAmpSection = Vorn::Dorvek::FX::TWMO::Engine::kSectionAmp;
constexpr int kEmptyStomp = 11;
constexpr int kHighGainAmp = 17;           // "metalw": its own cabinet has the short response
constexpr float kLongResponseCabinet = 21; // the cabinet with the 512-tap response
// Compressor, overdrive, chorus, delay: a dynamic, a drive, a modulation and a tempo row.
constexpr int kStomps[4] = {12, 3, 6, 0};

std::vector<float> ReadDiClip()
{
    std::string error;
    auto file = LAF::OpenDecodedFile(kDiClip, error);
    EXPECT_TRUE(file) << error;
    if (!file)
        return {};
    EXPECT_EQ(file->Rate(), 44100);
    std::vector<float> left(static_cast<size_t>(file->Frames())), right(left.size());
    file->Reserve(static_cast<int>(left.size()));
    const int read = file->Read(left.data(), right.data(), static_cast<int>(left.size()));
    left.resize(static_cast<size_t>(std::max(read, 0)) / 4 * 4);
    return left;
}

uint64_t Fnv1a(const std::vector<float>& samples)
{
    uint64_t hash = 14695981039346656037ull;
    for (float s : samples) {
        const uint32_t bits = std::bit_cast<uint32_t>(s);
        for (int b = 0; b < 4; ++b) {
            hash ^= (bits >> (8 * b)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

struct Rig {
    const char* name;
    bool stomps;
    bool amp;
    bool longCabinet;
    bool allBypassed;
    uint64_t hash;
};

class RigRenderHash : public ::testing::TestWithParam<Rig> {
protected:
    void SetUp() override
    {
        PrepareEngine(engine, 128);
        engine.SetRenderWaitsForChainLock(true);
        engine.SetInputHeldUntilMonitorSet(false);
        engine.SetInputHeldUntilUnmute(false);
        engine.SetInterAppAudioMode(true); // the chain straight to the left output
    }

    void Build(const Rig& rig)
    {
        for (int slot = 0; slot < 4; ++slot)
            SelectWithDefaults(engine, 1 + slot, rig.stomps ? kStomps[slot] : kEmptyStomp);
        SelectWithDefaults(engine, kAmpSection, kHighGainAmp);
        if (rig.stomps) {
            // Every knob away from its factory place, so each setter's mapping is in the sound.
            for (int slot = 0; slot < 4; ++slot) {
                const int section = 1 + slot;
                for (int p = 0; p < engine.DspGetParametersCount(section); ++p)
                    if (engine.GetParameterStateType(section, p) == 0)
                        engine.DspSetParameter(section, p, 0.35f + 0.1f * static_cast<float>(p % 4));
                engine.DspSetParameter(section, engine.DspGetBypassParameterForEffectInSection(section), 0.0f);
            }
            engine.UpdateBpm(100.0f);
        }
        if (rig.longCabinet)
            engine.DspSetParameter(kAmpSection, engine.DspGetCabIndexForAmpInSection(kAmpSection),
                                   kLongResponseCabinet);
        if (!rig.amp)
            engine.DspSetParameter(kAmpSection, engine.DspGetBypassParameterForEffectInSection(kAmpSection), 1.0f);
        if (rig.allBypassed)
            for (int s = 1; s <= 6; ++s)
                engine.Bypass(s, true);
    }

    std::vector<float> Render(const std::vector<float>& input, bool turnKnobHalfway)
    {
        std::vector<float> out(input.size()), scratch(128), aux(128), right(128);
        constexpr int kBlock = 128;
        for (size_t start = 0; start < input.size(); start += kBlock) {
            const int n = static_cast<int>(std::min<size_t>(kBlock, input.size() - start));
            if (turnKnobHalfway && start == input.size() / 2 / kBlock * kBlock)
                engine.DspSetParameter(kAmpSection, 0, 0.8f); // the gain, turned while playing
            std::copy(input.begin() + static_cast<long>(start), input.begin() + static_cast<long>(start) + n,
                      scratch.begin());
            engine.OnSamples(aux.data(), scratch.data(), out.data() + start, right.data(), n, nullptr);
        }
        return out;
    }

    EngineTestHost host;
    DspEngine engine{&host};
};

TEST_P(RigRenderHash, TheDiClipRendersToTheRecordedSamples)
{
    // The hashes are of the baseline vector kernels, which render alike on every x86-64
    // machine; the AVX2 ones agree with them within float rounding only.
    setenv("TONEWELL_BASELINE_SIMD", "1", 1);
    ASSERT_EQ(&Platform::ActiveKernels(), &Platform::BaselineKernels())
        << "the kernels were chosen before this test ran: run it in a process of its own, as ctest does";
    const Rig& rig = GetParam();
    const auto input = ReadDiClip();
    ASSERT_GT(input.size(), 44100u);
    Build(rig);
    const auto out = Render(input, rig.amp && !rig.allBypassed);
    ASSERT_TRUE(TestSupport::AllFinite(out));
    EXPECT_GT(TestSupport::Rms(out), 1e-4) << "a rig that renders silence pins nothing";
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(Fnv1a(out)));
    EXPECT_EQ(Fnv1a(out), rig.hash) << rig.name << " rendered " << text;
}

INSTANTIATE_TEST_SUITE_P(
    FiveRigs, RigRenderHash,
    ::testing::Values(Rig{"FourStompsAndHighGainAmp", true, true, false, false, 0x6586b621fd5fe22eull},
                      Rig{"FourStompsAndHighGainAmpLongCabinet", true, true, true, false, 0x68c83cf4a26d9989ull},
                      Rig{"AmpAndCabinetAlone", false, true, false, false, 0xa31e0e209eaab574ull},
                      Rig{"FourStompsWithoutAmp", true, false, false, false, 0xb0228eeace8e6ea7ull},
                      Rig{"AllBypassed", false, true, false, true, 0x5f4123c540c1c419ull}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace

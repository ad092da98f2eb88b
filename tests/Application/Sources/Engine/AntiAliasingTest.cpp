// What the waveshapers fold back into the audible band, heard through the whole engine as a
// player hears it. Every amp plays with its gain rows at 1.0 (its volume where it has no
// gain), its other knobs at their factory places and its catalogue cabinet; every drive
// stomp plays alone in the first slot, its gain rows at 1.0, before the pass-through amp and
// the default cabinet. A steady sine at -6 dBFS goes in, and the energy of every component
// that is not a harmonic of it is measured against the harmonics, on a full-quality device
// (waveshapers oversampled) and on a lower-quality one (the 44.1 kHz path it always had).
// The oversampling also delays the sound a little; that delay is measured too.

#include "EngineTestHost.h"

#include "Application/Sources/Catalogue/ParameterInfo.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Types.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;
using namespace TestSupport;

constexpr int kBlock = 128;
constexpr double kMinus6dBFS = 0.50118723;
constexpr Chain::DeviceModels::ID kLowQualityDevice = static_cast<Chain::DeviceModels::ID>(2);

// A row that sets how hard the model drives its shapers, by the name it has after the
// model's own name ("Distortion Gain" -> "Gain").
bool IsGainRow(const std::string& control)
{
    for (const char* word : {"Gain", "Drive", "Dist", "Sustain", "Fuzz", "Crunch"})
        if (control.find(word) != std::string::npos)
            return true;
    return false;
}

// An engine on a full- or a lower-quality device, rendering the chain straight out.
class Rig {
public:
    explicit Rig(bool fullQuality)
    {
        PrepareEngine(engine, kBlock);
        if (!fullQuality)
            engine.DetectedDevice(kLowQualityDevice);
        engine.SetInputHeldUntilMonitorSet(false);
        engine.SetInputHeldUntilUnmute(false);
        engine.SetInterAppAudioMode(true);
    }

    // A product model at its factory knobs, with its gain rows turned fully up when asked
    // (for an amp without one, its volume rows).
    void Product(int section, int index, bool gainUp)
    {
        SelectWithDefaults(engine, section, index);
        engine.DspSetParameter(section, engine.DspGetBypassParameterForEffectInSection(section), 0.0f);
        engine.ApplyPendingChanges();
        if (!gainUp)
            return;
        const int rows = engine.DspGetParametersCount(section);
        const int bypass = engine.DspGetBypassParameterForEffectInSection(section);
        std::vector<std::string> names(static_cast<size_t>(rows));
        for (int p = 0; p < rows; ++p)
            if (const auto* row = engine.GetParamDataForSection(section, p))
                names[static_cast<size_t>(p)] = row->name;
        // The model's name: the words every control row starts with.
        auto isControl = [&](int p) {
            const std::string& n = names[static_cast<size_t>(p)];
            return p != bypass && !n.empty() && n != "CabModel" && n != "MicModel";
        };
        std::string prefix;
        for (int p = 0; p < rows; ++p) {
            if (!isControl(p))
                continue;
            const std::string& n = names[static_cast<size_t>(p)];
            if (prefix.empty()) {
                prefix = n;
                continue;
            }
            size_t k = 0;
            while (k < prefix.size() && k < n.size() && prefix[k] == n[k])
                ++k;
            prefix.resize(k);
        }
        prefix.resize(prefix.rfind(' ') == std::string::npos ? 0 : prefix.rfind(' ') + 1);
        auto control = [&](int p) {
            return isControl(p) ? names[static_cast<size_t>(p)].substr(prefix.size()) : std::string();
        };
        bool anyGain = false;
        for (int p = 0; p < rows; ++p)
            anyGain = anyGain || IsGainRow(control(p));
        for (int p = 0; p < rows; ++p)
            if (anyGain ? IsGainRow(control(p)) : control(p).find("Volume") != std::string::npos)
                engine.DspSetParameter(section, p, 1.0f);
        engine.ApplyPendingChanges();
    }

    void ChainAmp(Chain::Amps id)
    {
        DspEngine::ChainLock lock(engine);
        engine.SelectAmp(id);
        engine.SettleSection(Chain::kSectionAmp);
    }

    void Cabinet(bool on) { engine.Bypass(Chain::kSectionCabinet, !on); }

    void AntiAliasingWanted(bool wanted)
    {
        DspEngine::ChainLock lock(engine);
        engine.AntiAliasingWanted(wanted);
    }

    // A sine through the engine from silence; the output after the first half second.
    std::vector<float> Steady(double hz, double amplitude, int frames)
    {
        constexpr int kSettle = 22050 / kBlock * kBlock;
        auto input = Sine(hz, amplitude, kSettle + frames + kBlock);
        std::vector<float> out(input.size()), aux(kBlock), right(kBlock);
        for (size_t start = 0; start + kBlock <= input.size(); start += kBlock)
            engine.OnSamples(aux.data(), input.data() + start, out.data() + start, right.data(), kBlock, nullptr);
        return std::vector<float>(out.begin() + kSettle, out.begin() + kSettle + frames);
    }

    double AliasToSignal(double hz) { return AliasToSignalDb(Steady(hz, kMinus6dBFS, 16384), hz); }

    EngineTestHost host;
    DspEngine engine{&host};
};

std::complex<double> Bin(const std::vector<float>& x, double hz)
{
    const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    std::complex<double> sum;
    for (size_t i = 0; i < x.size(); ++i)
        sum += static_cast<double>(x[i]) * std::polar(1.0, -w * static_cast<double>(i));
    return sum;
}

// The added delay in samples: the phase of a quiet 200 Hz tone (where every model is
// nearly linear) at full quality against the same at lower quality.
template <class Build>
double AddedDelay(Build&& build)
{
    constexpr double kHz = 200.0;
    std::complex<double> bins[2];
    for (int q = 0; q < 2; ++q) {
        Rig rig(q == 1);
        build(rig);
        bins[q] = Bin(rig.Steady(kHz, 0.01, 4410), kHz);
    }
    return -std::arg(bins[1] / bins[0]) / (2.0 * std::numbers::pi * kHz / kSampleRate);
}

struct Case {
    const char* name;
    int section;
    int product;          // the product index; -1 for a chain amp no product offers
    Chain::Amps chainAmp; // for those
    // The most each measurement may reach at full quality, in dB: 4 kHz with the cabinet,
    // 6 kHz with it and without it.
    double at4k, at6kCabinet, at6kOpen;
    double delay; // the samples the oversampling adds, at most
};

// The case's model, its gain rows fully up unless asked for its factory knobs (a chain amp
// plays at its construction values either way).
void Build(Rig& rig, const Case& c, bool gainUp = true)
{
    if (c.section == Chain::kSectionAmp) {
        if (c.product >= 0)
            rig.Product(Chain::kSectionAmp, c.product, gainUp);
        else
            rig.ChainAmp(c.chainAmp);
    } else {
        rig.ChainAmp(static_cast<Chain::Amps>(0));
        rig.Product(c.section, c.product, gainUp);
    }
}

class AntiAliasing : public ::testing::TestWithParam<Case> {};

TEST_P(AntiAliasing, FullQualityFoldsFarLessBackThanThePlainPath)
{
    const Case& c = GetParam();
    // Each tone on a rig of its own: a model's reverb still rings with the 4 kHz tone for
    // seconds after it stops, and the 6 kHz measurement would count that as fold-back.
    double measured[2][3];
    for (int q = 0; q < 2; ++q) {
        Rig rig4k(q == 0);
        Build(rig4k, c);
        measured[q][0] = rig4k.AliasToSignal(4000.0);
        Rig rig6k(q == 0);
        Build(rig6k, c);
        measured[q][1] = rig6k.AliasToSignal(6000.0);
        rig6k.Cabinet(false);
        measured[q][2] = rig6k.AliasToSignal(6000.0);
    }
    // The figures go into the test report, so a run shows how far each model is from its limits.
    RecordProperty("alias_4k_cabinet_db", std::to_string(measured[0][0]));
    RecordProperty("alias_6k_cabinet_db", std::to_string(measured[0][1]));
    RecordProperty("alias_6k_open_db", std::to_string(measured[0][2]));
    RecordProperty("plain_4k_cabinet_db", std::to_string(measured[1][0]));
    const double limits[3] = {c.at4k, c.at6kCabinet, c.at6kOpen};
    const char* what[3] = {"4 kHz, cabinet", "6 kHz, cabinet", "6 kHz, no cabinet"};
    for (int m = 0; m < 3; ++m) {
        EXPECT_LE(measured[0][m], limits[m]) << what[m] << " (plain path " << measured[1][m] << " dB)";
        EXPECT_LE(measured[0][m], measured[1][m] + 1.0) << what[m] << ": worse than the plain path";
    }
    EXPECT_LE(measured[0][0], measured[1][0] - 2.5) << "no clear improvement at 4 kHz";
    const double delay = AddedDelay([&c](Rig& rig) { Build(rig, c); });
    EXPECT_GE(delay, 0.0);
    EXPECT_LE(delay, c.delay);
    RecordProperty("added_delay_samples", std::to_string(delay));
}

// Wherever a fold-back lands, a player hears it as a stray tone beside the note: a 1 kHz
// note at -12 dBFS, at the model's factory knobs and with its gain rows fully up, leaves no
// line between 0.5 and 6 kHz that is not one of its harmonics within 40 dB of the note. A
// harmonic made at the base rate folds at 44.1 kHz (the 41st to 3.1 kHz, the 45th to
// 900 Hz), one made at twice the rate and let through by the half-band at 88.2 kHz (the
// 87th to 1.2 kHz): each lands on a line of its own.
TEST_P(AntiAliasing, NoStrayLineBesideTheNoteAtFactoryKnobsOrFullGain)
{
    const Case& c = GetParam();
    constexpr double kHz = 1000.0;
    constexpr double kMinus12dBFS = 0.25118864;
    for (bool gainUp : {false, true}) {
        Rig rig(true);
        Build(rig, c, gainUp);
        const double line = StrongestLineBesidesHarmonicsDb(rig.Steady(kHz, kMinus12dBFS, 32768), kHz, 500.0, 6000.0);
        RecordProperty(gainUp ? "stray_line_full_gain_db" : "stray_line_factory_db", std::to_string(line));
        EXPECT_LE(line, -40.0) << (gainUp ? "full gain" : "factory knobs");
    }
}

using A = Chain::Amps;
constexpr int kAmp = Chain::kSectionAmp;
constexpr int kSlot1 = Chain::kSectionStomp1;
INSTANTIATE_TEST_SUITE_P(
    EveryAmpAndDriveStomp, AntiAliasing,
    ::testing::Values(
        // Amps by product index, then the two chain amps at their construction values.
        Case{"clean", kAmp, 0, A{}, -48, -47, -44, 0.7}, Case{"crunch", kAmp, 1, A{}, -54, -48, -46, 2.0},
        Case{"lead", kAmp, 2, A{}, -45, -46, -41, 3.9}, Case{"metal", kAmp, 3, A{}, -54, -46, -42, 6.8},
        Case{"bass", kAmp, 4, A{}, -53, -56, -42, 2.7}, Case{"ostrel65", kAmp, 5, A{}, -53, -46, -44, 2.1},
        Case{"vantorel", kAmp, 6, A{}, -51, -28, -37, 4.8}, Case{"wrenlark", kAmp, 7, A{}, -56, -42, -46, 2.3},
        Case{"lowmark59", kAmp, 8, A{}, -51, -36, -46, 2.3}, Case{"morvale", kAmp, 9, A{}, -50, -42, -45, 2.0},
        Case{"afd100", kAmp, 10, A{}, -53, -30, -40, 5.1}, Case{"jcm", kAmp, 11, A{}, -52, -41, -41, 1.4},
        Case{"slo100", kAmp, 12, A{}, -55, -45, -47, 7.6}, Case{"b15", kAmp, 13, A{}, -61, -49, -35, 4.0},
        Case{"tmdual", kAmp, 14, A{}, -47, -43, -43, 3.9}, Case{"tmgold", kAmp, 15, A{}, -56, -38, -35, 2.7},
        Case{"metal150", kAmp, 16, A{}, -54, -43, -45, 4.5}, Case{"metalw", kAmp, 17, A{}, -47, -39, -45, 7.9},
        Case{"mh200", kAmp, 18, A{}, -58, -49, -48, 4.0}, Case{"mh30", kAmp, 19, A{}, -54, -37, -47, 10.1},
        Case{"kv50", kAmp, 20, A{}, -45, -28, -35, 11.5}, Case{"cragmere50", kAmp, 21, A{}, -48, -40, -46, 6.7},
        Case{"galeborn200", kAmp, 22, A{}, -46, -33, -45, 11.4}, Case{"weedread", kAmp, 23, A{}, -53, -40, -40, 9.0},
        Case{"powerball", kAmp, 24, A{}, -45, -44, -53, 13.4}, Case{"e650", kAmp, 25, A{}, -45, -32, -47, 9.0},
        Case{"dualdread", kAmp, -1, A::kAmpBrekkaDualDread, -55, -45, -43, 5.3},
        Case{"kv120", kAmp, -1, A::kAmpBrekkaKV120, -55, -47, -38, 4.0},
        // Drive stomps by product index.
        Case{"fuzz", kSlot1, 1, A{}, -53, -47, -38, 1.4}, Case{"distortion", kSlot1, 2, A{}, -48, -44, -41, 1.5},
        Case{"overdrive", kSlot1, 3, A{}, -46, -39, -40, 1.5}, Case{"grister", kSlot1, 17, A{}, -46, -44, -40, 1.5},
        Case{"dravel_overdrive", kSlot1, 18, A{}, -45, -38, -40, 1.5},
        Case{"skarvel", kSlot1, 33, A{}, -50, -40, -44, 2.4}, Case{"bigpig", kSlot1, 34, A{}, -61, -64, -53, 2.7},
        Case{"metal_distortion", kSlot1, 35, A{}, -51, -47, -43, 2.3},
        Case{"fuzzage", kSlot1, 36, A{}, -52, -44, -35, 1.4}, Case{"octav", kSlot1, 37, A{}, -45, -28, -35, 5.9},
        Case{"turnpike", kSlot1, 43, A{}, -46, -35, -40, 1.4}),
    [](const auto& test) { return std::string(test.param.name); });

// The factory sound of the high-gain amp with the loudest fold-back at its own knobs: a
// 1 kHz tone's 45th harmonic folds to 100 Hz, under the note, where it is heard as a growl
// 17 dB below the note on the plain path.
TEST(AntiAliasingFactoryKnobs, PowerballsFoldBackUnderAOneKilohertzToneIsGone)
{
    double ratioDb[2];
    for (int q = 0; q < 2; ++q) {
        Rig rig(q == 0);
        rig.Product(kAmp, 24, false);
        const auto out = rig.Steady(1000.0, 0.25, 44100); // -12 dBFS
        ratioDb[q] = ToDb(AmplitudeAt(out, 100.0) / AmplitudeAt(out, 1000.0));
    }
    EXPECT_GT(ratioDb[1], -25.0) << "the plain path no longer folds: the measurement has lost its subject";
    EXPECT_LT(ratioDb[0], -32.0);
}

// Four stomps (one of them a drive), the high-gain amp and the cabinet, the rig the speed
// targets are set for: six oversampled shapers in a row delay it by at most 16 samples.
// The benchmark's rig, and the dearest a player can build: four octave stomps (the drive
// with the most delay) before powerball, which as set would add about 31 samples, so the
// chain steps its models down to stay within the budget.
TEST(AntiAliasingFactoryKnobs, AFullRigIsDelayedByAtMostSixteenSamples)
{
    const double benchmarkRig = AddedDelay([](Rig& rig) {
        const int stomps[4] = {3, 12, 6, 0}; // overdrive, compressor, chorus, delay
        for (int s = 0; s < 4; ++s)
            rig.Product(Chain::kSectionStomp1 + s, stomps[s], false);
        rig.Product(kAmp, 17, false); // metalw
    });
    EXPECT_GT(benchmarkRig, 5.0);
    EXPECT_LE(benchmarkRig, 16.0);
    const double dearestRig = AddedDelay([](Rig& rig) {
        for (int s = 0; s < 4; ++s)
            rig.Product(Chain::kSectionStomp1 + s, 37, false); // octav
        rig.Product(kAmp, 24, false);                          // powerball
    });
    EXPECT_GT(dearestRig, 9.0);
    EXPECT_LE(dearestRig, 16.0);
}

// The player's switch for a machine short of CPU. Off, the shapers run exactly as on a
// lower-quality device, whether it comes before the rig is chosen (a model installed later
// takes it) or after; on again, exactly as on a full-quality one. The device's other
// choices stay: an amp's reverb keeps its full quality.
TEST(AntiAliasingSwitch, OffRunsTheShapersExactlyAsALowerQualityDeviceAndChangesNothingElse)
{
    // The overdrive and metalw, both driven hard; metalw has no reverb, so the lower-quality
    // device's reverb quality plays no part in this rig.
    auto highGain = [](Rig& rig) {
        rig.Product(kSlot1, 3, true);
        rig.Product(kAmp, 17, true);
    };
    auto render = [](Rig& rig) { return rig.Steady(3000.0, kMinus6dBFS, 8192); };
    Rig lowerDevice(false), fullDevice(true);
    highGain(lowerDevice);
    highGain(fullDevice);
    const auto plain = render(lowerDevice);
    const auto oversampled = render(fullDevice);
    ASSERT_NE(plain, oversampled) << "the rig must fold back audibly for the comparison to mean anything";

    struct Switching {
        const char* name;
        std::vector<bool> beforeRig, afterRig; // the switch's positions, in order
        bool oversampled;
    };
    const Switching cases[] = {
        {"off before the rig", {false}, {}, false},
        {"off after the rig", {}, {false}, false},
        {"off, then on again", {}, {false, true}, true},
        {"off before the rig, on after it", {false}, {true}, true},
    };
    for (const Switching& c : cases) {
        Rig rig(true);
        for (bool on : c.beforeRig)
            rig.AntiAliasingWanted(on);
        highGain(rig);
        for (bool on : c.afterRig)
            rig.AntiAliasingWanted(on);
        EXPECT_TRUE(render(rig) == (c.oversampled ? oversampled : plain)) << c.name;
        EXPECT_TRUE(rig.engine.ReverbQuality()) << c.name;
    }

    // An amp with a reverb: its shapers plain, its reverb still at full quality, so it no
    // longer sounds as the lower-quality device makes it.
    auto reverbAmp = [](Rig& rig) {
        rig.Product(kAmp, 5, false);
        rig.AntiAliasingWanted(false);
    };
    Rig switched(true), lowerReverb(false);
    reverbAmp(switched);
    reverbAmp(lowerReverb);
    EXPECT_NE(render(switched), render(lowerReverb));
}

} // namespace

// One table-driven pass over every amp and stomp the factory knows: each is built through
// the chain's factory and run the way the chain runs it, through its wrapper, with loud and
// awkward input at both device block sizes.

#include "Dorvek/FX/ModelHarness/ModelHarnessTable.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Engine = Vorn::Dorvek::FX::TWMO::Engine;
namespace TK = Vorn::Dorvek::TK;
using namespace TestSupport;
using TestSupport::Harness::ModelTraits;

namespace {
constexpr int kMaxBlock = 256;
constexpr float kFs = 44100.0f;
constexpr int kStressSeconds = 10;

struct ModelUnderTest {
    bool amp;
    int id;
    std::string Name() const { return std::string(amp ? "amp " : "stomp ") + std::to_string(id); }
    const ModelTraits& Traits() const { return amp ? Harness::AmpTraits(id) : Harness::StompTraits(id); }
};

std::vector<ModelUnderTest> AllAmps()
{
    std::vector<ModelUnderTest> amps;
    for (int id : Engine::ModelFactory::RegisteredAmpIds())
        amps.push_back({true, id});
    return amps;
}

std::vector<ModelUnderTest> AllModels()
{
    std::vector<ModelUnderTest> all = AllAmps();
    for (int id : Engine::ModelFactory::RegisteredStompIds())
        all.push_back({false, id});
    return all;
}

// A chain holding the model in its section, sized and tuned as the chain does it, on a
// full-quality device (waveshapers anti-aliased) unless asked for a lower-quality one.
class Built {
public:
    explicit Built(const ModelUnderTest& m, bool fullQuality = true) : engine_(std::make_unique<Engine::Module>())
    {
        engine_->SetMaxBufferSize(kMaxBlock);
        engine_->SetSampleRate(kFs);
        if (!fullQuality)
            engine_->DetectedDevice(static_cast<Engine::DeviceModels::ID>(2));
        if (m.amp) {
            engine_->SelectAmp(static_cast<Engine::Amps>(m.id));
            section_ = Engine::kSectionAmp;
        } else {
            engine_->SelectStomp(Engine::kSectionStomp1, static_cast<Engine::Stomps>(m.id));
            section_ = Engine::kSectionStomp1;
        }
    }

    Engine::DorvekWrapper* Wrapper() const { return engine_->SectionWrapper(section_); }
    Engine::Proxy* Proxy() const { return engine_->SectionProxy(section_); }

    struct Run {
        double peak = 0.0;
        bool finite = true;
        std::size_t allocations = 0;
    };

    // Plays the signal through the model in place, block by block; out receives the result.
    Run Play(const std::vector<float>& in, std::vector<float>& out, int block) const
    {
        out = in;
        Run r;
        std::vector<float> io(static_cast<std::size_t>(block));
        Engine::DorvekWrapper* w = Wrapper();
        AllocationCounter count;
        for (std::size_t start = 0; start + static_cast<std::size_t>(block) <= out.size();
             start += static_cast<std::size_t>(block)) {
            std::copy_n(out.begin() + static_cast<long>(start), block, io.begin());
            w->Process(io.data(), block);
            for (float v : io) {
                r.finite = r.finite && std::isfinite(v);
                r.peak = std::max(r.peak, static_cast<double>(std::fabs(v)));
            }
            std::copy(io.begin(), io.end(), out.begin() + static_cast<long>(start));
        }
        r.allocations = count.Allocations();
        return r;
    }

private:
    std::unique_ptr<Engine::Module> engine_;
    int section_ = 0;
};

const std::vector<float>& StressSignal()
{
    // A full-scale sweep over the audio band, then noise at +20 dBFS.
    static const std::vector<float> signal = [] {
        const int n = kStressSeconds * static_cast<int>(kFs);
        std::vector<float> s = SineSweep(20.0, 20000.0, 1.0, n);
        const auto noise = WhiteNoise(10.0, n, 12345);
        s.insert(s.end(), noise.begin(), noise.end());
        return s;
    }();
    return signal;
}

const std::vector<float>& ProbeSignal()
{
    static const std::vector<float> signal = [] {
        std::vector<float> s = SineSweep(40.0, 8000.0, 0.3, 11025);
        const auto noise = WhiteNoise(0.2, 11008, 77);
        s.insert(s.end(), noise.begin(), noise.end());
        return s;
    }();
    return signal;
}
} // namespace

std::string ParamName(const testing::TestParamInfo<ModelUnderTest>& info)
{
    return std::string(info.param.amp ? "amp" : "stomp") + std::to_string(info.param.id);
}

// One instance per registered model: the list is read when the tests are registered, after
// every model has registered itself, so a model that lands later joins by itself.
class ModelHarness : public testing::TestWithParam<ModelUnderTest> {};

TEST(ModelHarnessList, HasTheAmps) { EXPECT_FALSE(Engine::ModelFactory::RegisteredAmpIds().empty()); }

// A model's bound holds exactly on the plain path. Anti-aliased, its last bounded stage
// holds it at the high rate and the way down may ring past it, by at most the shaper's
// ring gain.
TEST_P(ModelHarness, LoudSweepAndNoiseStayFiniteBoundedAndAllocationFree)
{
    const ModelUnderTest& m = GetParam();
    std::vector<float> out;
    for (bool fullQuality : {true, false})
        for (int block : {128, 256}) {
            SCOPED_TRACE((fullQuality ? "full quality, block " : "lower quality, block ") + std::to_string(block));
            Built built(m, fullQuality);
            ASSERT_NE(built.Wrapper(), nullptr);
            const auto r = built.Play(StressSignal(), out, block);
            EXPECT_TRUE(r.finite);
            EXPECT_EQ(r.allocations, 0u);
            if (const float bound = m.Traits().outputBound; bound > 0.0f) {
                const double ring = fullQuality ? TK::OversampledShaper::RingGain() : 1.0;
                EXPECT_LE(r.peak, bound * ring * (1.0 + 1e-6));
            }
        }
}

TEST_P(ModelHarness, SilenceInGivesSilenceOut)
{
    const ModelUnderTest& m = GetParam();
    if (!m.Traits().silentForSilence)
        GTEST_SKIP() << "the model makes sound from silence";
    const std::vector<float> silence(static_cast<std::size_t>(kFs), 0.0f);
    std::vector<float> out;
    Built built(m);
    EXPECT_EQ(built.Play(silence, out, 128).peak, 0.0);
}

TEST_P(ModelHarness, ResetClearsTheSignalAndKeepsTheKnobs)
{
    const ModelUnderTest& m = GetParam();
    std::vector<float> first, again, untouched;
    const auto turn = m.Traits().turnKnobs;
    Built built(m);
    if (turn)
        turn(*built.Proxy());
    // From rest with the glides at their knobs, as the replay after Reset starts.
    built.Wrapper()->Reset();
    built.Play(ProbeSignal(), first, 128);
    built.Wrapper()->Reset();
    built.Play(ProbeSignal(), again, 128);
    if (m.Traits().resetReplaysExactly) {
        double worst = 0.0;
        for (std::size_t i = 0; i < first.size(); ++i)
            worst = std::max(worst, std::fabs(double(first[i]) - again[i]));
        EXPECT_LE(worst, 1e-6 * std::max(1.0, Peak(first)));
    } else {
        EXPECT_TRUE(AllFinite(again));
        EXPECT_NEAR(ToDb(Rms(again)), ToDb(Rms(first)), 1.0);
    }
    if (turn) {
        // The knobs were really turned: the same model left at its defaults sounds different.
        Built fresh(m);
        fresh.Play(ProbeSignal(), untouched, 128);
        double change = 0.0;
        for (std::size_t i = 0; i < first.size(); ++i)
            change = std::max(change, std::fabs(double(first[i]) - untouched[i]));
        EXPECT_GT(change, 1e-4);
    }
}

// Every amp sounds the same at every block size a device or the offline renderer may hand
// it, from construction (its glides still moving) and with its knobs turned in the middle
// of the run, at a sample that is a block boundary at every size. Stomps are not held to it
// yet: a dozen of them still step their modulation or glides once per block.
class AmpBlockSizes : public testing::TestWithParam<ModelUnderTest> {};

TEST_P(AmpBlockSizes, SameOutputAtEveryBlockSize)
{
    const ModelUnderTest& m = GetParam();
    constexpr int kTurnAt = 6400; // a whole number of 64-, 100-, 128- and 256-frame blocks
    const std::vector<float> probe(ProbeSignal().begin(), ProbeSignal().begin() + 3 * kTurnAt);
    const std::vector<float> before(probe.begin(), probe.begin() + kTurnAt);
    const std::vector<float> after(probe.begin() + kTurnAt, probe.end());
    const auto render = [&](int block) {
        Built built(m);
        std::vector<float> first, second;
        built.Play(before, first, block);
        if (const auto turn = m.Traits().turnKnobs)
            turn(*built.Proxy());
        built.Play(after, second, block);
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    const std::vector<float> reference = render(128);
    EXPECT_GT(Peak(reference), 0.0);
    for (int block : {64, 100, 256}) {
        const std::vector<float> out = render(block);
        double worst = 0.0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < reference.size(); ++i)
            if (const double d = std::fabs(double(reference[i]) - out[i]); d > worst)
                worst = d, at = i;
        EXPECT_LE(worst, 1e-6 * std::max(1.0, Peak(reference))) << block << "-frame blocks, worst at sample " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, ModelHarness, testing::ValuesIn(AllModels()), ParamName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ModelHarness);
INSTANTIATE_TEST_SUITE_P(Registered, AmpBlockSizes, testing::ValuesIn(AllAmps()), ParamName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AmpBlockSizes);

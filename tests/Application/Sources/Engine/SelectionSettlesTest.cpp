// A model that a recall or a selection puts into a section plays at its level from its first
// blocks: its smoothers start at the positions it was given instead of gliding there from its
// construction values, which a player hears as a fade-in after every preset change.

#include "EngineTestHost.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;
constexpr int kAmpSection = Chain::kSectionAmp;
constexpr int kBlock = 128;
constexpr int kRate = 44100;

// The amp alone after `leadInFrames` of silence: the level (dB RMS) of a -12 dBFS 1 kHz tone
// from 10 to 60 ms after it starts. Measured against the same model after two seconds of
// silence, so a reverb or a sag that builds up under a held note is the same in both.
double ToneLevel(DspEngine& engine, int leadInFrames)
{
    std::vector<float> block(kBlock, 0.0f);
    for (int at = 0; at < leadInFrames; at += kBlock) {
        std::fill(block.begin(), block.end(), 0.0f);
        engine.SectionWrapper(kAmpSection)->Process(block.data(), kBlock);
    }
    std::vector<float> tone = TestSupport::Sine(1000.0, 0.25, kRate / 10);
    for (size_t at = 0; at + kBlock <= tone.size(); at += kBlock)
        engine.SectionWrapper(kAmpSection)->Process(tone.data() + at, kBlock);
    return TestSupport::ToDb(TestSupport::Rms(std::span<const float>(tone).subspan(kRate / 100, kRate / 20)));
}

class SelectionSettles : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { PrepareEngine(engine, kBlock); }
    EngineTestHost host;
    DspEngine engine{&host};
};

TEST_P(SelectionSettles, ARecalledAmpPlaysAtItsLevelFromItsFirstBlocks)
{
    SelectWithDefaults(engine, kAmpSection, GetParam());
    engine.ApplyCurrentPreset(); // a fresh model from the stored positions
    const double settled = ToneLevel(engine, 2 * kRate);
    engine.ApplyCurrentPreset();
    const double first = ToneLevel(engine, 0);
    EXPECT_NEAR(first, settled, 0.5) << "amp " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(EveryAmp, SelectionSettles, ::testing::Range(0, ProductCodes::kAmpCount),
                         [](const auto& test) { return "amp" + std::to_string(test.param); });

} // namespace

// Every amp's setters called with values beyond their travel: the model plays exactly as it
// does at the nearest end of the travel (a NaN as the low end), so nothing a preset, an
// option or a controller sends can turn an amp's output into NaN or a blast.

#include "EngineTestHost.h"

#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Application/Sources/Engine/ProductCodes.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;
constexpr int kAmpSection = Chain::kSectionAmp;
constexpr int kBlock = 128;
constexpr int kFrames = 4096;

// A fresh amp in the amp section at its defaults, then the setter of one row with one value,
// then a guitar-level tone with a burst of louder playing.
std::vector<float> Render(DspEngine& engine, int amp, const ModelBindings::RowBinding& binding, float value)
{
    SelectWithDefaults(engine, kAmpSection, amp);
    binding.apply(engine.SectionProxy(kAmpSection), value);
    auto signal = TestSupport::Sine(196.0, 0.3, kFrames, 44100.0);
    for (int i = kFrames / 2; i < kFrames; ++i)
        signal[static_cast<size_t>(i)] *= 3.0f;
    for (int at = 0; at < kFrames; at += kBlock)
        engine.SectionWrapper(kAmpSection)->Process(signal.data() + at, kBlock);
    return signal;
}

TEST(AmpSetterRange, ValuesBeyondTheTravelPlayAsItsNearestEnd)
{
    EngineTestHost host;
    DspEngine engine{&host};
    PrepareEngine(engine, kBlock);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {-1e30f, -1.0f, -0.25f, nan, 1.5f, 2.0f, 1e30f};

    for (int amp = 0; amp < ProductCodes::kAmpCount; ++amp) {
        for (const ModelBindings::RowBinding& binding : ModelBindings::ForAmp(ProductCodes::AmpIndex{amp}).rows) {
            if (binding.kind != ModelBindings::RowKind::Setter || !binding.apply)
                continue;
            const int row = binding.row;
            SelectWithDefaults(engine, kAmpSection, amp);
            const tParameterInfo* info = engine.GetParamDataForSection(kAmpSection, row);
            // A switch's setter takes a bool and an index row reaches its setter through the
            // engine's truncation: only knobs take the value as it is.
            if (!info || info->isTwoState || info->dspMin != 0.0f || info->dspMax != 1.0f)
                continue;
            const std::vector<float> low = Render(engine, amp, binding, 0.0f);
            const std::vector<float> high = Render(engine, amp, binding, 1.0f);
            for (const float value : values) {
                const std::vector<float> out = Render(engine, amp, binding, value);
                const std::vector<float>& expected = value > 1.0f ? high : low;
                size_t firstDifference = out.size();
                for (size_t i = 0; i < out.size() && firstDifference == out.size(); ++i)
                    if (!(out[i] == expected[i]))
                        firstDifference = i;
                EXPECT_EQ(firstDifference, out.size())
                    << "amp " << amp << " row " << row << " value " << value << ": sample " << firstDifference << " is "
                    << (firstDifference < out.size() ? out[firstDifference] : 0.0f) << " instead of "
                    << (firstDifference < out.size() ? expected[firstDifference] : 0.0f);
            }
        }
    }
}

} // namespace

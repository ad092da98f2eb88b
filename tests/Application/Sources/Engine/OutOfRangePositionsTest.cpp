// Positions outside a control's travel, as a preset from elsewhere, a typed value or a
// controller can bring them, never make a rig unplayable: every row of every model, set to
// each of them through the engine, still renders a finite tone within full scale. The
// stored position stays what was given, so a preset saves back what it loaded.

#include "EngineTestHost.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kPositions[] = {-1e30f, -1.0f, -0.25f, 1.5f, 2.0f, 1e30f};
namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;
constexpr int kAmpSection = Chain::kSectionAmp;

struct Model {
    bool amp;
    int index;
};

std::string Name(const Model& m) { return (m.amp ? "amp" : "stomp") + std::to_string(m.index); }

class OutOfRangePositions : public ::testing::TestWithParam<Model> {
protected:
    void SetUp() override
    {
        PrepareEngine(engine, 128);
        engine.SetInputHeldUntilMonitorSet(false);
        engine.SetInputHeldUntilUnmute(false);
        engine.SetInterAppAudioMode(true);
        const Model& m = GetParam();
        if (m.amp) {
            SelectWithDefaults(engine, kAmpSection, m.index);
            section = kAmpSection;
        } else {
            section = Chain::kSectionStomp1;
            SelectWithDefaults(engine, section, m.index);
            SetAndApply(engine, section, engine.DspGetBypassParameterForEffectInSection(section), 0.0f);
            engine.Bypass(kAmpSection, true);
            engine.Bypass(Chain::kSectionCabinet, true);
        }
    }

    // A quarter of a second of a loud low tone; false at the first sample that is not finite
    // or beyond full scale.
    bool RendersFiniteBoundedOutput()
    {
        const auto tone = TestSupport::Sine(196.0, 0.5, 11008);
        std::vector<float> in(128), aux(128), left(128), right(128);
        for (size_t start = 0; start < tone.size(); start += 128) {
            std::copy(tone.begin() + static_cast<long>(start), tone.begin() + static_cast<long>(start + 128),
                      in.begin());
            engine.OnSamples(aux.data(), in.data(), left.data(), right.data(), 128, nullptr);
            for (float s : left)
                if (!std::isfinite(s) || std::fabs(s) > 1.0f)
                    return false;
        }
        return true;
    }

    EngineTestHost host;
    DspEngine engine{&host};
    int section = Chain::kSectionStomp1;
};

TEST_P(OutOfRangePositions, EveryRowAtEveryPositionRendersFiniteBoundedOutput)
{
    const int rows = engine.DspGetParametersCount(section);
    for (int row = 0; row < rows; ++row) {
        const float factory = engine.DspGetDefaultParameter(section, row);
        for (float position : kPositions) {
            engine.DspSetParameter(section, row, position);
            EXPECT_EQ(engine.CurrentPreset().sections[static_cast<size_t>(section)].positions.At(row), position);
            EXPECT_TRUE(RendersFiniteBoundedOutput()) << Name(GetParam()) << " row " << row << " at " << position;
            // The next case starts from the factory rig and a chain with no history.
            SetAndApply(engine, section, row, factory);
            engine.Reset();
            if (HasFailure())
                return; // one failing row tells the story; the rest of the model would repeat it
        }
    }
}

std::vector<Model> AllModels()
{
    std::vector<Model> models;
    for (int amp = 0; amp < ProductCodes::kAmpCount; ++amp)
        models.push_back({true, amp});
    for (int stomp = 0; stomp < ProductCodes::kStompCount; ++stomp)
        if (stomp != ProductCodes::kEmptyStompIndex)
            models.push_back({false, stomp});
    return models;
}

INSTANTIATE_TEST_SUITE_P(AllModels, OutOfRangePositions, ::testing::ValuesIn(AllModels()),
                         [](const auto& test) { return Name(test.param); });

} // namespace

// The eight-track master effects: its factory positions and texts, the sends' memory of
// their effects' settings, the tempo of the delays, and the older text with the sends'
// remembered settings.

#include "Application/Sources/Daw/MasterFx/OctoTrack/OctoWrapper.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Application/Sources/Daw/MasterFx/MasterFxTestSupport.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using OctoTrack::OctoWrapper;

namespace {

enum Row : int {
    kTrackLevel = 1,
    kSend0Active = 5,
    kSend0Input = 6,
    kSend0Mix = 7,
    kSend0Output = 8,
    kSend0Adjust = 9,
    kSend0Effect = 10,
    kSend1Mix = 13,
    kSend1Adjust = 15,
    kSend1Effect = 16,
    kEqBand1Gain = 23,
    kRatio = 28,
};

// The position of send effect e on an effect row (0 to 7 over the travel).
float EffectPosition(int effect) { return static_cast<float>(effect) / 7.0f; }

class Octo : public ::testing::Test {
protected:
    void SetUp() override
    {
        adapter_.Initialize();
        adapter_.ApplyDefaults();
    }
    void Retain(std::optional<bool> on)
    {
        if (on)
            defaults_->SetBool("retainSettings", *on);
        else
            defaults_->RemoveObjectForKey("retainSettings");
    }
    std::vector<float> SendPositions(int input, int mix, int output, int adjust) const
    {
        return {adapter_.GetParameter(input), adapter_.GetParameter(mix), adapter_.GetParameter(output),
                adapter_.GetParameter(adjust)};
    }

    TestSupport::TempFolder folder_;
    std::unique_ptr<Vorn::DAW::Project> project_ = MasterFxTest::NewProject(folder_ / "song.daw");
    std::unique_ptr<Platform::UserDefaults> defaults_ = Platform::UserDefaults::InMemory();
    OctoWrapper adapter_{MasterFxTest::MasterItem(*project_), *defaults_};
};

} // namespace

TEST_F(Octo, FactoryPositionsAndTheirTexts)
{
    struct Case {
        int index;
        float position;
        const char* text; // null: not checked
    };
    const Case cases[] = {
        {kTrackLevel, 0.7272735f, "0.0 dB"},
        {kSend0Adjust, 0.0f, nullptr}, // the Plate's 10 s at the bottom of 10 to 16 s
        {kSend1Adjust, 0.5f, nullptr}, // the Straight delay's 2 within 0 to 4
        {kSend0Effect, EffectPosition(2), "Plate"},
        {kRatio, 2.0f / 3.0f, "2.9:1"},
        {29, 0.79052f, nullptr}, // release 1054.7 ms
        {18, 0.26307f, nullptr}, // band frequencies 80, 1000 and 8000 Hz
        {21, 0.5f, nullptr},
        {24, 0.80977f, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(adapter_.GetFactoryParameter(c.index), c.position, 1e-5f) << c.index;
        if (c.text != nullptr) {
            EXPECT_EQ(EngineParameterMapper::UIToDisplayText(adapter_.ParamInfo(c.index), c.position), c.text)
                << c.index;
        }
        if (!adapter_.IsTrackParameter(c.index)) { // a new project holds the factory positions
            EXPECT_NEAR(adapter_.GetParameter(c.index), c.position, 1e-5f) << c.index;
        }
    }
    EXPECT_EQ(adapter_.GetDisplayText(kRatio), "2.9:1");
    EXPECT_TRUE(adapter_.IsTrackParameter(4));
    EXPECT_FALSE(adapter_.IsTrackParameter(kSend0Active));
}

TEST_F(Octo, WithoutRetainedSettingsANewEffectStartsFromItsFactorySettings)
{
    Retain(false);
    adapter_.SetParameter(kSend0Input, 0.2f);
    adapter_.SetParameter(kSend0Mix, 0.3f);
    adapter_.SetParameter(kSend0Adjust, 0.9f);
    adapter_.SetParameter(kSend0Effect, EffectPosition(5));
    EXPECT_EQ(SendPositions(kSend0Input, kSend0Mix, kSend0Output, kSend0Adjust), (std::vector<float>{1, 1, 1, 0.5f}));

    // The same effect again restores nothing.
    adapter_.SetParameter(kSend0Adjust, 0.3f);
    adapter_.SetParameter(kSend0Effect, EffectPosition(5));
    EXPECT_FLOAT_EQ(adapter_.GetParameter(kSend0Adjust), 0.3f);
}

TEST_F(Octo, WithRetainedSettingsAnEffectComesBackAsItWasLeft)
{
    for (const std::optional<bool> retain : {std::optional<bool>(true), std::optional<bool>()}) {
        Retain(retain);
        adapter_.ApplyDefaults();
        adapter_.SetParameter(kSend0Effect, EffectPosition(0));
        adapter_.SetParameter(kSend0Adjust, 0.3f);
        adapter_.SetParameter(kSend0Mix, 0.4f);
        adapter_.SetParameter(kSend0Effect, EffectPosition(3));
        EXPECT_FLOAT_EQ(adapter_.GetParameter(kSend0Adjust), 0.7f); // the Sine chorus's own factory adjust
        EXPECT_FLOAT_EQ(adapter_.GetParameter(kSend0Mix), 1.0f);
        adapter_.SetParameter(kSend0Effect, EffectPosition(0));
        EXPECT_EQ(SendPositions(kSend0Input, kSend0Mix, kSend0Output, kSend0Adjust),
                  (std::vector<float>{1, 0.4f, 1, 0.3f}));
        // A new mix's factory settings belong to its factory effects: an effect never
        // played comes with its own factory adjust, not with the factory effect's.
        adapter_.ApplyDefaults();
        adapter_.SetParameter(kSend0Effect, EffectPosition(7));
        EXPECT_FLOAT_EQ(adapter_.GetParameter(kSend0Adjust), 0.5f);
        adapter_.SetParameter(kSend1Effect, EffectPosition(2));
        EXPECT_FLOAT_EQ(adapter_.GetParameter(kSend1Adjust), 0.0f);
    }
}

TEST_F(Octo, SendDelayEchoesAfterTheNoteOfTheTempo)
{
    // Send 0 alone, its Straight delay fully wet at an eighth note.
    adapter_.SetParameter(kSend0Active, 1.0f);
    adapter_.SetParameter(kSend0Effect, EffectPosition(5));
    adapter_.SetParameter(kSend0Adjust, 0.5f);
    constexpr int kFrames = 65536;
    const std::vector<float> silence(kFrames, 0.0f);
    const auto impulse = TestSupport::Impulse(kFrames);
    for (const float bpm : {120.0f, 60.0f}) {
        adapter_.SetBPM(bpm);
        MasterFxTest::AsBlock block{adapter_};
        TestSupport::RenderStereo(block, {silence, silence, silence, silence, silence, silence}); // clears the line
        const auto out = TestSupport::RenderStereo(block, {silence, silence, impulse, impulse, silence, silence});
        const auto peak = std::max_element(out.left.begin(), out.left.end(),
                                           [](float a, float b) { return std::abs(a) < std::abs(b); });
        const double echoSeconds = static_cast<double>(peak - out.left.begin()) / 44100.0;
        EXPECT_NEAR(echoSeconds, 30.0 / bpm, 0.002) << bpm;
    }
}

TEST_F(Octo, OlderTextBringsTheSendsRememberedSettings)
{
    Retain(true);
    const char* text = "<tonewellmasterfx><version>1</version>"
                       "<masterSend0Effect>0.000000</masterSend0Effect><masterSend1Mix>0.400000</masterSend1Mix>"
                       "<masterEqBand1_Gain>0.700000</masterEqBand1_Gain></tonewellmasterfx>"
                       // Send 0 remembers two effects and names one beyond the list; send 1 has no element.
                       "<octotrack_send_manager_0><selected_effect>12</selected_effect>"
                       "<reverb1><input>nan</input><mix>0.6</mix><adjust>0.2</adjust><output>0.9</output></reverb1>"
                       "<delay3><input>0.25</input><mix>0.5</mix><adjust>0.75</adjust><output>0.125</output></delay3>"
                       "</octotrack_send_manager_0>";
    ASSERT_TRUE(adapter_.LoadFromOldXml(text));
    EXPECT_FLOAT_EQ(adapter_.GetParameter(kSend0Effect), 1.0f); // effect 7
    EXPECT_EQ(SendPositions(kSend0Input, kSend0Mix, kSend0Output, kSend0Adjust),
              (std::vector<float>{0.25f, 0.5f, 0.125f, 0.75f}));
    EXPECT_FLOAT_EQ(adapter_.GetParameter(kSend1Mix), 0.4f);
    EXPECT_FLOAT_EQ(adapter_.GetParameter(kEqBand1Gain), 0.7f);

    // The other remembered effect; its unreadable input takes the factory position.
    adapter_.SetParameter(kSend0Effect, EffectPosition(0));
    EXPECT_EQ(SendPositions(kSend0Input, kSend0Mix, kSend0Output, kSend0Adjust),
              (std::vector<float>{1, 0.6f, 0.9f, 0.2f}));

    // A later version changes nothing, sends included.
    adapter_.ApplyDefaults();
    const std::string later = std::string(text).replace(std::string(text).find("<version>1"), 10, "<version>2");
    EXPECT_FALSE(adapter_.LoadFromOldXml(later));
    EXPECT_FLOAT_EQ(adapter_.GetParameter(kSend0Effect), EffectPosition(2));
    EXPECT_FLOAT_EQ(adapter_.GetParameter(kSend0Input), 1.0f);
    EXPECT_FLOAT_EQ(adapter_.GetParameter(kEqBand1Gain), 0.5f);
}

// The channel strips on the real studio bridge with an eight-track project: what a strip
// sets is the track's property in the project tree, which the audio engine follows, and a
// strip made afterwards reads it back.

#include "Application/Sources/Daw/RecorderMultiTrax.h"
#include "Application/Sources/Daw/StudioRenderFixture.h"
#include "DAW/ProjectIds.h"
#include "StripFixture.h"

#include <gtest/gtest.h>

namespace {

namespace Ids = Vorn::DAW::ProjectIds;
using namespace StudioTest;

// Strips find their studio through the engine's recorderStudio pointer, which here leads to a
// RecorderMultiTrax built on the fixture's bridge. A value handled by a strip therefore travels
// through that object into the open project, and Property reads it back from there by track index.
class StripOnTheStudio : public StudioRenders {
protected:
    void SetUp() override
    {
        StudioRenders::SetUp();
        Open(Tracks(8));
        studio = std::make_unique<RecorderMultiTrax>(*bridge);
        engine.recorderStudio = studio.get();
    }
    void TearDown() override
    {
        // The engine's raw pointer is cleared before the object behind it is destroyed. That
        // object was built on the bridge, so it goes before the base fixture's own teardown.
        engine.recorderStudio = nullptr;
        studio.reset();
        StudioRenders::TearDown();
    }
    juce::var Property(int track, const juce::Identifier& name) { return bridge->Track(track).GetProperty(name); }

    TestSupport::UI::FakeAppEngine engine;
    std::unique_ptr<RecorderMultiTrax> studio;
};

TEST_F(StripOnTheStudio, AnAudioStripSetsItsTracksPropertiesAndANewStripReadsThemBack)
{
    {
        // Row 5 is audio track index 4, because the fixture subtracts one for the drum row. That
        // is why the checks below read track 4 and expect the freeze call to end in 4.
        StripTest::Strip s(5, true);
        auto& strip = s.audio();
        // Each control is first given its value and then its handler is called by hand, which
        // stands in for the touch that would do both.
        strip.volumeSlider->setValue(0.5f);
        strip.volumeTouched(strip.volumeSlider.get());
        strip.panKnob->setValue(0.25f);
        strip.panTouched(strip.panKnob.get());
        strip.muteButton->setValue(1);
        strip.muteTouched(strip.muteButton.get());
        strip.eqMidKnob->setValue(0.75f);
        strip.eqMidTouched(strip.eqMidKnob.get());
        // The project comes with track 0 armed: arming this one freezes that one first.
        ASSERT_EQ(bridge->GetArmedTrack(), 0);
        strip.armTouched(strip.recArmButton.get());
        EXPECT_EQ(s.timeline.calls, (std::vector<std::string>{"startTrackFreeze 0 4"}));
        // Volume was the first control handled, so the first text shown must be that of parameter
        // 1. The handlers after it may add texts of their own, hence front rather than back.
        EXPECT_EQ(s.main->instantValues.front(), bridge->GetDisplayTextForTrack(4, 1));
    }
    EXPECT_FLOAT_EQ(static_cast<float>(Property(4, Ids::volumeFader)), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(Property(4, Ids::panSlider)), 0.25f);
    EXPECT_TRUE(static_cast<bool>(Property(4, Ids::muteButton)));
    EXPECT_FLOAT_EQ(static_cast<float>(Property(4, Ids::eqMidKnob)), 0.75f);
    // Muting must stay on index 4, so a strip that wrote by row number instead of index would be
    // caught here.
    for (int other = 0; other < 8; ++other)
        if (other != 4) {
            EXPECT_FALSE(static_cast<bool>(Property(other, Ids::muteButton))) << other;
        }

    // The first strip died with its block, so whatever this one shows can have come from the
    // project alone.
    StripTest::Strip again(5, true);
    EXPECT_FLOAT_EQ(again.strip->volumeSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(again.strip->eqMidKnob->value(), 0.75f);
    EXPECT_EQ(again.strip->muteButton->value(), 1);
    // The fake timeline records the freeze request without carrying it out, so track 4 was never
    // armed.
    EXPECT_EQ(again.audio().recArmButton->value(), 0);
    // The arm is set on the bridge and not through the strip, so updateGui has to read it from the
    // studio again.
    bridge->Track(4).SetArm(true);
    again.strip->updateGui();
    EXPECT_EQ(again.audio().recArmButton->value(), 1);
}

TEST_F(StripOnTheStudio, TheDrumStripSetsTheDrumsChannel)
{
    StripTest::Strip s(0, true);
    // The cast to a reference throws if row 0 built any other kind of strip, which fails the test
    // at once.
    auto& strip = dynamic_cast<DrumsChannelStrip&>(*s.strip);
    strip.muteButton->setValue(1);
    strip.muteTouched(strip.muteButton.get());
    strip.eqHiKnob->setValue(0.2f);
    strip.eqHiTouched(strip.eqHiKnob.get());
    strip.volumeSlider->setValue(0.4f);
    strip.volumeTouched(strip.volumeSlider.get());
    EXPECT_TRUE(bridge->Drums().IsMute());
    EXPECT_FLOAT_EQ(bridge->Drums().EqHi(), 0.2f);
    EXPECT_FLOAT_EQ(bridge->Drums().GetVolume(), 0.4f);
    // Volume is handled last in this test, so its text is the last one shown.
    EXPECT_EQ(s.main->instantValues.back(), bridge->GetDisplayTextForDrumsTrack(1));
}

} // namespace

// The recorder's mixer: the phone's strips and pages, the tablet's pre pages and sliding
// panels, the tags of the send knobs, the meter curves and what the display tick shows,
// and the 4-inch phone's layout.

#include "RecorderFixture.h"

#include "Application/Sources/MasterFx/PadMasterSlidingViewController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using RecorderTest::RecorderScreen;

// The tests set levels, flags or positions in the scripted studio, or move controls and scrollers
// directly, then read back the views and the values the studio received. A meter changes only once
// the host's clock is advanced far enough for a display tick, so each meter check on a screen
// follows such an advance. Controls and scrollers moved from code have their handler or delegate
// method called by hand. The curve test needs no screen and converts levels directly. gain turns
// decibels into the linear amplitude the studio's levels use, so gain(-12) is about 0.251.
float gain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

TEST(RecorderMixer, ThePhoneStripsStandAtTheirOffsetsAndDoubleTapsGiveTheFactoryVolumeAndPan)
{
    RecorderScreen r(false);
    r.showPhoneMixer();
    ASSERT_EQ(r.recorder->tracksChannelStrips.size(), 8u);
    // The spacing is uneven (80, 79, 79, then 82), so the offsets are listed, not computed. The
    // fifth strip stands at 320, the offset that brings tracks 5 to 8 into view.
    const float xs[] = {0, 80, 159, 238, 320, 400, 479, 558};
    for (std::size_t i = 0; i < 8; ++i) {
        auto& strip = *r.recorder->tracksChannelStrips[i];
        EXPECT_EQ(strip.view()->frame().minX(), xs[i]) << i;
        // Labels count tracks from one, tags from zero.
        EXPECT_EQ(strip.recArmLabel->text(), std::to_string(i + 1));
        EXPECT_EQ(strip.volumeSlider->tag(), static_cast<int>(i));
    }
    auto& first = *r.recorder->tracksChannelStrips[1];
    r.studio.tracks[1].volume = 0.2f;
    r.studio.tracks[1].pan = 0.9f;
    // The studio's fields were changed behind the controls, so they are loaded again before the
    // taps. Both start values differ from the expected ones, so a double tap that wrote nothing
    // would fail.
    r.recorder->loadCurrentParams();
    r.tap(*first.volumeSlider, 2);
    EXPECT_FLOAT_EQ(r.studio.tracks[1].volume, 0.7273f);
    r.tap(*first.panKnob, 2);
    EXPECT_FLOAT_EQ(r.studio.tracks[1].pan, 0.5f);
}

TEST(RecorderMixer, TagsCarryTrackAndParameterAndTheTabletSendKnobsWriteTheirParameter)
{
    // The track takes the low four bits and the parameter the bits above. Track 6 with parameter
    // 20 gives 6 | 320 = 326, which splits back into 6 and 20.
    for (int track = 0; track < 8; ++track)
        for (const int param : {1, 2, 3, 4, 20, 26}) {
            const int tag = RecorderViewController::objectTagForTrack(track, param);
            EXPECT_EQ(tag, track | (param << 4));
            EXPECT_EQ(RecorderViewController::trackFromObjectTag(tag), track);
            EXPECT_EQ(RecorderViewController::paramFromObjectTag(tag), param);
        }
    RecorderScreen r(true);
    ASSERT_EQ(r.recorder->tracksSends.size(), 8u);
    auto& send2 = *r.recorder->tracksSends[6]->aknob1;
    EXPECT_EQ(send2.tag(), 6 | (4 << 4));
    send2.setValue(0.4f);
    // The value was set from code, so the change event a finger would cause is sent by hand. The
    // knob's tag, 70, leads the write to track 6, parameter 4.
    send2.sendActionsForControlEvents(Platform::UI::kValueChanged);
    EXPECT_FLOAT_EQ(r.studio.master.at({6, 4}), 0.4f);
    EXPECT_EQ(r.main->instantValues.back(), "track 6 param 4");
}

TEST(RecorderMeters, TheCurvesMapLevelsToMeterPositions)
{
    const RecorderDisplayMappers mappers;
    // Each case refers to a curve inside mappers, which must therefore outlive the table.
    struct Case {
        const FloatConverterCustom& curve;
        float input, expected;
    };
    // Inputs are linear amplitudes. The track curve spans -25 dB to +5.5 dB, and 0.5, about -6 dB,
    // lands at 0.279. The compressor curve runs the other way: unity gain means no reduction and
    // reads 0, while -12 dB reads 0.6.
    const Case cases[] = {
        {mappers.trackLevel, 0.5f, 0.279f},
        {mappers.trackLevel, gain(5.5f), 1.0f},
        {mappers.trackLevel, gain(-25.0f), 0.0f},
        {mappers.trackLevel, gain(0.0f), 0.7f},
        {mappers.compressorLevel, gain(-12.0f), 0.6f},
        {mappers.compressorLevel, 1.0f, 0.0f},
        {mappers.drumLevel, 1.0f, 0.8f},
        {mappers.drumLevel, gain(-10.0f), 0.21f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve.Convert(c.input), c.expected, 0.001f) << c.input;
}

TEST(RecorderMeters, TheTabletNeedlesClipLedsAndCompressorMeterFollowTheTick)
{
    RecorderScreen r(true);
    r.studio.tracks[3].level = 0.5f;
    r.studio.tracks[3].clips = true;
    // This is above the +5.5 dB where the track curve reaches its top, so the needle must stop at
    // exactly 1.
    r.studio.tracks[4].level = gain(6.0f);
    r.studio.compressorGR = gain(-12.0f);
    // Just over a fifteenth of a second lets one display tick pass.
    r.host.advance(1.0 / 15 + 0.001);
    EXPECT_NEAR(r.recorder->tracksPre[3]->analogMeter->value(), 0.279f, 0.001f);
    // The level here is only 0.5, so the LED shows the studio's clip flag, not a loud level.
    EXPECT_FALSE(r.recorder->tracksPre[3]->clipLed->isHidden());
    EXPECT_TRUE(r.recorder->tracksPre[2]->clipLed->isHidden());
    EXPECT_EQ(r.recorder->tracksPre[4]->analogMeter->value(), 1.0f);
    ASSERT_NE(r.recorder->masterObject, nullptr);
    EXPECT_NEAR(r.recorder->masterObject->compMeter->value(), 0.6f, 0.001f);
}

TEST(RecorderMeters, ThePhoneShowsUnmappedLevelsOnThePageThatShowsAndNoneUnderTheMasterPage)
{
    RecorderScreen r(false);
    r.studio.tracks[0].level = 0.5f;
    r.host.advance(0.1);
    // The tablet's curve would give 0.279 for this level; the phone's meter takes the 0.5 as it
    // is.
    EXPECT_FLOAT_EQ(r.recorder->mpAnalogMeters[0]->value(), 0.5f);
    r.showPhoneMixer();
    r.studio.tracks[0].level = 0.25f;
    r.host.advance(0.1);
    EXPECT_FLOAT_EQ(r.recorder->tracksChannelStrips[0]->analogMeter->value(), 0.25f);
    // The meter panel is behind the mixer now and keeps its last value.
    EXPECT_FLOAT_EQ(r.recorder->mpAnalogMeters[0]->value(), 0.5f);

    // The master page turns the mixer page off, and no meter moves under it.
    r.recorder->mpMasterButton->setValue(1);
    r.recorder->hitMaster();
    EXPECT_FALSE(r.recorder->isMixerVisible());
    EXPECT_EQ(r.recorder->mpMixerButton->value(), 0.0f);
    EXPECT_EQ(r.recorder->mixer->superview(), nullptr);
    // A level shown by neither meter so far, so one that still moved would be noticed.
    r.studio.tracks[0].level = 0.75f;
    r.host.advance(0.1);
    EXPECT_FLOAT_EQ(r.recorder->mpAnalogMeters[0]->value(), 0.5f);
    EXPECT_FLOAT_EQ(r.recorder->tracksChannelStrips[0]->analogMeter->value(), 0.25f);
}

TEST(RecorderMixer, ThePhoneMeterPanelFollowsTheMixerToTheSameFourTracks)
{
    RecorderScreen r(false);
    r.showPhoneMixer();
    auto& mixerScroll = *r.recorder->mixerScrollView;
    mixerScroll.setContentOffset({320, 0});
    // Setting the offset from code is followed by the end-of-scroll call that lines up the other
    // panel. The test goes both ways, since either scroller can lead.
    r.recorder->scrollViewDidEndDecelerating(mixerScroll);
    EXPECT_EQ(r.recorder->mpMetersScrollView->contentOffset().x, 320.0f);
    r.recorder->mpMetersScrollView->setContentOffset({0, 0});
    r.recorder->scrollViewDidEndDecelerating(*r.recorder->mpMetersScrollView);
    EXPECT_EQ(mixerScroll.contentOffset().x, 0.0f);
}

TEST(RecorderMixer, DraggingTheTabletPanelsToTheSendsSelectsItemOneAndOffersItsTipsOnce)
{
    RecorderScreen r(true);
    auto& scroller = *r.recorder->mixerScroller;
    ASSERT_EQ(scroller.frame().width(), 904.0f);
    // Taken as a baseline, so tips asked for while the screen was built do not count.
    const int asked = r.main->helpTipsAsked;
    r.recorder->scrollViewWillBeginDragging(scroller);
    // Two of the three steps lie past half of the 904 wide page, yet the tips must be asked for
    // once only.
    for (const float x : {300.0f, 700.0f, 904.0f}) {
        scroller.setContentOffset({x, 0});
        r.recorder->scrollViewDidScroll(scroller);
    }
    EXPECT_EQ(r.recorder->padSliderSelector->selected(), 1);
    EXPECT_EQ(r.recorder->slidePanelTitles->value(), 1.0f);
    EXPECT_EQ(r.main->helpTipsAsked, asked + 1);

    // The selector moves the panels, and the panels' page then no longer moves the selector.
    r.recorder->padSliderSelector->setSelected(2);
    r.recorder->sliderSelectorTouched();
    // The panels get time to slide before their offset is read. Item 2 is the third page, at 2 ×
    // 904 = 1808.
    r.host.advance(1.0);
    EXPECT_EQ(scroller.contentOffset().x, 1808.0f);
    EXPECT_EQ(r.recorder->masterObject->view()->frame().minX(), 1808.0f);
}

TEST(RecorderMixer, TheFourInchPhoneGrowsTheMixerAndMovesTheBarsDown)
{
    RecorderScreen small(false, false);
    // Each screen installs its own layout loader globally, so this one replaces the first. The
    // small screen has already loaded its views by then.
    RecorderScreen tall(false, true);
    // Takes a pointer to a view member and compares that view on both screens: its height when the
    // flag is true, its top edge otherwise.
    const auto delta = [&](auto member, bool height) {
        const auto a = (small.recorder.get()->*member)->frame(), b = (tall.recorder.get()->*member)->frame();
        return height ? b.height() - a.height() : b.minY() - a.minY();
    };
    EXPECT_EQ(delta(&RecorderViewController::mixer, true), 88.0f);
    EXPECT_EQ(delta(&RecorderViewController::mixerScrollView, true), 88.0f);
    EXPECT_EQ(delta(&RecorderViewController::mpMetersScrollView, true), 88.0f);
    EXPECT_EQ(delta(&RecorderViewController::mpTransportBar, false), 88.0f);
    EXPECT_EQ(delta(&RecorderViewController::mpBottomBar, false), 88.0f);
    // The LEDs and labels move down by 71, not by the 88 of the bars.
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(tall.recorder->metersRecArmLeds[i]->frame().minY() -
                      small.recorder->metersRecArmLeds[i]->frame().minY(),
                  71.0f);
        EXPECT_EQ(tall.recorder->trackLabels[i]->frame().minY() - small.recorder->trackLabels[i]->frame().minY(),
                  71.0f);
    }
}

} // namespace

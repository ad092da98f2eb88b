// The studio's channel strips on a scripted studio: the meters, the double-tap defaults,
// arming one track at a time, the effects switch and the rig button, the tablet's value
// display, the 4-inch phone's layout and the container's choice of strip.

#include "Application/Sources/Daw/Gui/ChannelStrip/ChannelStripContainer.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/FlapView.h"
#include "Application/Sources/Recorder/FakeRecorderStudio.h"
#include "Platform/UI/Views/Renderer.h"
#include "StripFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace StripTest;
using Platform::UI::Rect;

// The studio here is a set of plain fields that a test sets or inspects, plus a log of calls.
// Google Test builds a new fixture for each test, so no track state leaks from one to the next.
// The aliases below reuse this one fixture under different suite names.
struct ScriptedStudio : ::testing::Test {
    ScriptedStudio() { engine.recorderStudio = &studio; }
    TestSupport::UI::FakeAppEngine engine;
    RecorderTest::FakeRecorderStudio studio;
};

using StripMeter = ScriptedStudio;

TEST_F(StripMeter, TheTabletNeedleFollowsTheSharedMeterLawAndRestsOnNoLevel)
{
    // Level is what the studio reports and position is where the needle must stand. NaN, a
    // negative level and 0.1 all rest at 0, level 1.0 stands at 0.7 to leave room above it, and
    // from about 1.778 upwards, infinity included, the needle stays pinned at 1.
    struct Case {
        float level, position;
    };
    // NaN is false in every ordered comparison, so a law made of range checks alone could let it
    // through to the needle. It has its own case for that reason.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {nan, 0},
        {-1, 0},
        {0, 0},
        {0.1f, 0},
        {0.31622776f, 0.11f},
        {0.70794576f, 0.5f},
        {1.0f, 0.7f},
        {1.2f, 0.7727f},
        {1.7782794f, 1},
        {1.78f, 1},
        {inf, 1},
    };
    // The same table runs for the drum channel and for an audio track, so both must obey one law.
    // Row 3 shows track index 2, which is why the level goes into tracks[2].
    for (const bool drums : {false, true}) {
        Strip s(drums ? 0 : 3, true);
        for (const auto& c : cases) {
            (drums ? studio.drums : studio.tracks[2]).level = c.level;
            // The tick is called directly, so each case is measured without depending on the
            // timer.
            s.strip->playTick();
            // The expected positions are rounded, 0.7727 for instance, so the comparison allows a
            // thousandth either way.
            EXPECT_NEAR(s.strip->padMeter->value(), c.position, 1e-3f) << c.level << (drums ? " drums" : " track");
        }
    }
}

TEST_F(StripMeter, TheNeedleHangsAndSwingsAsTheTabletsMeterDoes)
{
    Strip s(1, true);
    // GiveControls makes a bare AnalogMeter and sets none of these figures, so they come from the
    // strip or from the meter's own defaults. The two limits give the needle a swing of 97
    // degrees, from -47 to 50.
    EXPECT_EQ(s.strip->padMeter->displaceOffset(), 21);
    EXPECT_EQ(s.strip->padMeter->rotationOffset(), -23.5f);
    EXPECT_EQ(s.strip->padMeter->degreesLeft(), -47);
    EXPECT_EQ(s.strip->padMeter->degreesRight(), 50);
}

TEST_F(StripMeter, TheClipLightFollowsTheTracksClipping)
{
    Strip s(2, true);
    // The sequence on, off, on checks both directions and that the light can come back after going
    // out.
    for (const bool clips : {true, false, true}) {
        studio.tracks[1].clips = clips;
        // A fifteenth of a second of host time must be enough for the strip's timer to read the
        // new state.
        s.host.advance(1.0 / 15.0);
        EXPECT_EQ(s.strip->clipLed->isHidden(), !clips);
    }
}

TEST_F(StripMeter, ThePhoneMeterTakesTheLevelUnmappedAndOnlyWhileShown)
{
    Strip s(1, false);
    studio.tracks[0].level = 0.4f;
    s.host.advance(1.0 / 15.0);
    // The tablet's table puts 0.316 at 0.11 and 0.708 at 0.5, so a mapped 0.4 would not stay 0.4.
    // Getting the same number back shows that the phone skips the law.
    EXPECT_FLOAT_EQ(s.strip->analogMeter->value(), 0.4f);
    // Disappearing stops the timer, so the later level of 0.9 must not arrive even after half a
    // second, and the meter keeps its last value.
    s.strip->viewDidDisappear(false);
    EXPECT_FALSE(s.strip->timerActive());
    studio.tracks[0].level = 0.9f;
    s.host.advance(0.5);
    EXPECT_FLOAT_EQ(s.strip->analogMeter->value(), 0.4f);
}

using StripControls = ScriptedStudio;

TEST_F(StripControls, EachControlWritesItsTrackAndTheTabletShowsItsValue)
{
    // Row 3 is track index 2, and that index appears both in the fake's fields and in the recorded
    // strings.
    Strip s(3, true);
    auto& strip = s.audio();
    strip.volumeSlider->setValue(0.6f);
    strip.volumeTouched(strip.volumeSlider.get());
    strip.eqHiKnob->setValue(0.8f);
    strip.eqHiTouched(strip.eqHiKnob.get());
    strip.muteButton->setValue(1);
    strip.muteTouched(strip.muteButton.get());
    strip.send2Knob->setValue(0.3f);
    strip.send2Touched(strip.send2Knob.get());
    EXPECT_FLOAT_EQ(studio.tracks[2].volume, 0.6f);
    // The equaliser array runs from low to high: index 2 takes the high knob here, and index 0
    // takes the low knob in the drum test.
    EXPECT_FLOAT_EQ(studio.tracks[2].eq[2], 0.8f);
    EXPECT_TRUE(studio.tracks[2].mute);
    // The second send is not a field of the track but goes through SetMasterParam. The log holds
    // the track and the parameter, 2 and 4, without the value.
    EXPECT_EQ(studio.callsStarting("SetMasterParam"), (std::vector<std::string>{"SetMasterParam 2 4"}));
    // Four controls were handled but three texts appear, in the order of handling, because the
    // mute switch shows none.
    EXPECT_EQ(s.main->instantValues,
              (std::vector<std::string>{"track 2 param 1", "track 2 param 26", "track 2 param 4"}));

    Strip phone(3, false);
    phone.audio().volumeTouched(phone.strip->volumeSlider.get());
    EXPECT_TRUE(phone.main->instantValues.empty()) << "the phone has no value display";
}

TEST_F(StripControls, TheDrumStripWritesTheDrumsChannel)
{
    Strip s(0, true);
    // A failed cast throws here, so the test cannot go on with a strip of the wrong kind.
    auto& strip = dynamic_cast<DrumsChannelStrip&>(*s.strip);
    strip.soloButton->setValue(1);
    strip.soloTouched(strip.soloButton.get());
    strip.eqLowKnob->setValue(0.2f);
    strip.eqLowTouched(strip.eqLowKnob.get());
    strip.send1Knob->setValue(0.4f);
    strip.sendTouched(strip.send1Knob.get());
    EXPECT_TRUE(studio.drums.solo);
    EXPECT_FLOAT_EQ(studio.drums.eq[0], 0.2f);
    EXPECT_FLOAT_EQ(studio.drums.send1, 0.4f);
    // Solo, low equaliser and send were handled, yet solo adds no text, just as mute adds none on
    // an audio strip.
    EXPECT_EQ(s.main->instantValues, (std::vector<std::string>{"drums param 20", "drums param 3"}));
}

TEST_F(StripControls, EveryEffectsToggleUnfreezesTheTrack)
{
    Strip s(6, false);
    auto& strip = s.audio();
    // The effects go on, off and on again, because switching them off must unfreeze the track just
    // as switching them on does.
    for (const float value : {1.0f, 0.0f, 1.0f}) {
        strip.fxButton->setValue(value);
        strip.fxTouched(strip.fxButton.get());
        EXPECT_EQ(studio.tracks[5].fx, value != 0);
        EXPECT_EQ(strip.fxLedOn->isHidden(), value == 0) << "the phone's light shows the effects";
    }
    // The vector is built by count, three copies of one string, so there must be exactly one
    // unfreeze for each of the three toggles. Row 6 gives index 5.
    EXPECT_EQ(studio.callsStarting("Unfreeze"), (std::vector<std::string>(3, "Unfreeze 5")));
}

using StripArming = ScriptedStudio;

TEST_F(StripArming, WhileStoppedOneTrackArmsAtOnceAndAnotherGoesThroughTheFreeze)
{
    Strip s(3, false);
    auto& strip = s.audio();
    strip.armTouched(strip.recArmButton.get());
    // No track was armed beforehand, so there is nothing to freeze: row 3 arms index 2 directly
    // and the timeline hears nothing.
    EXPECT_EQ(studio.GetArmedTrack(), 2);
    EXPECT_EQ(strip.recArmButton->value(), 1);
    EXPECT_TRUE(strip.recArmLed->isAnimating()) << "the phone's arm light blinks";
    EXPECT_TRUE(s.timeline.calls.empty());

    Strip other(6, false);
    other.audio().armTouched(other.audio().recArmButton.get());
    // The first number is the track armed now and the second is the one asked for, so 2 5 means
    // freeze index 2 and then arm index 5. The fake timeline stops at recording this, which leaves
    // index 2 armed.
    EXPECT_EQ(other.timeline.calls, (std::vector<std::string>{"startTrackFreeze 2 5"}));
    EXPECT_EQ(studio.GetArmedTrack(), 2) << "the freeze arms it once done";

    strip.armTouched(strip.recArmButton.get());
    EXPECT_EQ(studio.GetArmedTrack(), 2) << "tapping the armed track leaves it armed";
}

TEST_F(StripArming, WhileTheTransportRunsNothingChangesAndTheButtonShowsTheTruth)
{
    studio.tracks[1].armed = true;
    studio.playing = true;
    // Row 2 is the armed track, index 1, and row 5 is an unarmed one, index 4. Together they cover
    // a tap that tries to disarm and a tap that tries to arm.
    for (const int row : {2, 5}) {
        Strip s(row, true);
        auto& strip = s.audio();
        strip.recArmButton->setValue(row == 2 ? 0.0f : 1.0f); // the tap's own toggle
        strip.armTouched(strip.recArmButton.get());
        // The switch has already flipped when the handler runs, so the handler must put it back:
        // to 1 on the armed row and to 0 on the other.
        EXPECT_EQ(strip.recArmButton->value(), row == 2 ? 1 : 0);
        EXPECT_EQ(studio.GetArmedTrack(), 1);
        EXPECT_TRUE(studio.callsStarting("SetArm").empty());
        EXPECT_TRUE(s.timeline.calls.empty());
    }
}

TEST_F(StripArming, TheRigButtonOpensTheRigOnThisTrackUnlessRecording)
{
    Strip s(4, true);
    auto& strip = s.audio();
    // With both flags set the press must do nothing at all, so neither the main screen nor its rig
    // switch may change.
    studio.playing = studio.recording = true;
    strip.fxEditTouched(strip.fxEditButton.get());
    EXPECT_TRUE(s.main->studioCalls.empty());
    EXPECT_EQ(s.main->rig->value(), 0);

    studio.playing = studio.recording = false;
    strip.fxEditTouched(strip.fxEditButton.get());
    EXPECT_EQ(s.main->rig->value(), 1);
    EXPECT_EQ(s.main->studioCalls, (std::vector<std::string>{"onRigOpen"}));
    // Opening the rig also arms the strip's own track, index 3 for row 4. No other track was
    // armed, so this happens without a freeze.
    EXPECT_EQ(studio.GetArmedTrack(), 3);

    strip.masterTouched(strip.masterButton.get());
    EXPECT_EQ(s.main->studioCalls.back(), "displayMasterEffect");
}

TEST_F(StripArming, AStripShowsItsTrackReadFromTheStudio)
{
    // The fields are filled before the strip is made, since making it also loads and shows its
    // view. Fields not named in the initialiser keep their defaults, and the equaliser array is
    // set on its own line.
    studio.tracks[7] = {.armed = true, .fx = true, .mute = true, .volume = 0.3f, .pan = 0.2f};
    studio.tracks[7].eq = {0.1f, 0.2f, 0.3f};
    Strip s(8, true);
    auto& strip = s.audio();
    // Labels count from one while the array counts from zero, so tracks[7] reads as 8.
    EXPECT_EQ(strip.trackLabel->text(), "8");
    EXPECT_EQ(strip.recArmLabel->text(), "8");
    EXPECT_FLOAT_EQ(strip.volumeSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(strip.panKnob->value(), 0.2f);
    EXPECT_EQ(strip.muteButton->value(), 1);
    EXPECT_EQ(strip.fxButton->value(), 1);
    EXPECT_EQ(strip.recArmButton->value(), 1);
    EXPECT_FLOAT_EQ(strip.eqLowKnob->value(), 0.1f);
    EXPECT_FLOAT_EQ(strip.eqHiKnob->value(), 0.3f);
}

TEST_F(StripArming, AStripOfNoTrackReadsNothingAndChangesNothing)
{
    StudioControlsTest::NoLayouts noLayouts;
    // Valid indexes run from 0 to 7, so these are the nearest one on each side and one far beyond.
    // The strip is built directly because the index is the thing being tested, and the handlers
    // must cope without a track behind them.
    for (const int track : {-1, 8, 100}) {
        auto strip = std::make_shared<AudioChannelStrip>(track, ChannelStripViewController::Setup{true, false});
        GiveControls(*strip);
        strip->view();
        strip->updateGui();
        strip->armTouched(strip->recArmButton.get());
        strip->muteTouched(strip->muteButton.get());
        strip->playTick();
        // The fake reports -1 when no track is armed, so this shows that the arm press had no
        // effect.
        EXPECT_EQ(studio.GetArmedTrack(), -1);
        EXPECT_EQ(strip->padMeter->value(), 0);
    }
    // The level is set to 1, which would put the needle at 0.7 if the channel were read. A needle
    // at 0 therefore proves that the missing channel is respected.
    studio.hasDrums = false;
    studio.drums.level = 1;
    auto drums = std::make_shared<DrumsChannelStrip>(ChannelStripViewController::Setup{true, false});
    GiveControls(*drums);
    drums->view();
    drums->playTick();
    EXPECT_EQ(drums->padMeter->value(), 0) << "no drums channel: the needle rests";
}

using StripLayout = ScriptedStudio;

TEST_F(StripLayout, AFourInchPortraitPhoneGrowsAndMovesTheStrip)
{
    // Both strips are phone strips on the same row, and they differ in the four-inch flag and in
    // the host screen that goes with it.
    Strip small(2, false, false), tall(2, false, true);
    // For a given control this returns how far its top moved and how much its height grew. Taking
    // a pointer to member lets one lambda serve outlets of different types.
    const auto offset = [&](auto member) {
        const Rect a = ((*small.strip).*member)->frame(), b = ((*tall.strip).*member)->frame();
        return std::pair{b.minY() - a.minY(), b.height() - a.height()};
    };
    // The fixture gives both views a height of 400 before they appear, so the extra 88 must be
    // added by the tall strip itself after that.
    EXPECT_EQ(tall.strip->view()->frame().height() - small.strip->view()->frame().height(), 88);
    EXPECT_EQ(offset(&ChannelStripViewController::muteButton), (std::pair{24.0f, 0.0f}));
    EXPECT_EQ(offset(&ChannelStripViewController::soloButton), (std::pair{42.0f, 0.0f}));
    // The slider starts 16 lower and is 70 taller, so its bottom edge ends 86 lower than on the
    // small phone.
    EXPECT_EQ(offset(&ChannelStripViewController::volumeSlider), (std::pair{16.0f, 70.0f}));
    EXPECT_EQ(offset(&ChannelStripViewController::analogMeter), (std::pair{10.0f, 0.0f}));
    const auto arm = [](Strip& s) { return s.audio().recArmButton->frame().minY(); };
    // The arm button moves by the full growth of the strip, 88, and so keeps its distance from the
    // bottom edge. Its light must move with it by the same amount.
    EXPECT_EQ(arm(tall) - arm(small), 88);
    const auto led = [](Strip& s) { return s.audio().recArmLed->frame().minY(); };
    EXPECT_EQ(led(tall) - led(small), 88);
}

using StripContainer = ScriptedStudio;

TEST_F(StripContainer, RowZeroShowsTheDrumStripAndRowsOneToEightTheAudioTracks)
{
    TestSupport::UI::Host host;
    TestSupport::UI::FakeTimeLineViewController timeline;
    auto container = std::make_shared<ChannelStripContainer>(ChannelStripViewController::Setup{true, false});
    container->setTimeLineViewController(&timeline);
    host.setRoot(container);
    container->createStripForTrack(0);
    ASSERT_NE(dynamic_cast<DrumsChannelStrip*>(container->currentStrip().get()), nullptr);
    for (int row = 1; row <= 8; ++row) {
        // Holding a shared pointer keeps the old strip alive after the container lets go of it, so
        // its view and timer can still be checked.
        auto previous = container->currentStrip();
        container->createStripForTrack(row);
        auto* audio = dynamic_cast<AudioChannelStrip*>(container->currentStrip().get());
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(audio->trackIndex(), row - 1);
        EXPECT_EQ(audio->view()->frame(), container->view()->bounds());
        EXPECT_EQ(audio->view()->superview(), container->view());
        EXPECT_EQ(previous->view()->superview(), nullptr) << "one strip at a time";
        // A replaced strip must stop its timer, or it would go on reading the studio while nobody
        // can see it.
        EXPECT_FALSE(previous->timerActive());
        EXPECT_TRUE(audio->timerActive());
    }
    // These rows lie just outside 0 to 8. The container must drop the strip it had and stay empty,
    // not keep showing the last valid one.
    for (const int row : {-1, 9}) {
        container->createStripForTrack(row);
        EXPECT_EQ(container->currentStrip(), nullptr);
        EXPECT_TRUE(container->view()->subviews().empty());
    }
}

TEST(FlapView, ABlackTabRoundedOnTheRightWithFourGreyGripLines)
{
    TestSupport::UI::Host host;
    auto backdrop = Platform::UI::View::make({0, 0, 40, 80});
    // The backdrop is white so that the black body, the cut corners and the shadow can each be
    // told from what lies behind.
    backdrop->setBackgroundColor(Platform::UI::Color::white(1));
    backdrop->addSubview(FlapView::make({10, 10, 20, 60}));
    const float scale = 2;
    const auto image = Platform::UI::Renderer::snapshot(*backdrop, scale);
    // Takes a point in the tab's own coordinates, adds its origin of 10 and scales to pixels. The
    // point (1.5, 30) becomes pixel (23, 80).
    const auto at = [&](float x, float y) {
        return image.pixelAt(static_cast<int>((10 + x) * scale), static_cast<int>((10 + y) * scale));
    };
    const auto black = [](Platform::UI::Pixel p) { return p.r < 20 && p.g < 20 && p.b < 20; };
    // The tab's body, its straight left corners and its rounded right ones.
    EXPECT_TRUE(black(at(1.5f, 30)));
    EXPECT_TRUE(black(at(18.5f, 30)));
    // The tab covers pixel columns 20 to 59 and rows 20 to 139. An offset of 0.2 lands in the
    // first column or row, while 19.8 and 59.8 land in the last ones, so the extreme corner pixels
    // are sampled.
    EXPECT_TRUE(black(at(0.2f, 0.2f))) << "the left corners are square";
    EXPECT_TRUE(black(at(0.2f, 59.8f)));
    EXPECT_FALSE(black(at(19.8f, 0.2f))) << "the right corners are rounded";
    EXPECT_FALSE(black(at(19.8f, 59.8f)));
    // Grey grip lines at 4, 6, 8 and 10 from 3 to 3 short of the bottom, black between.
    for (const float x : {4.5f, 6.5f, 8.5f, 10.5f}) {
        const auto grip = at(x, 30);
        // Bounds on both sides pin the line to grey: brighter than the body, but darker than the
        // white backdrop.
        EXPECT_GT(grip.r, 60) << x;
        EXPECT_LT(grip.r, 200) << x;
        EXPECT_TRUE(black(at(x, 1.5f))) << "the lines stop short of the top";
    }
    // The first three points lie in the gaps between neighbouring lines, and 12.5 lies past the
    // last line, so a fifth line there would be noticed.
    for (const float x : {5.5f, 7.5f, 9.5f, 12.5f})
        EXPECT_TRUE(black(at(x, 30))) << x;
    // The shadow darkens the white just outside the tab.
    EXPECT_LT(at(22, 30).r, 250);
}

} // namespace

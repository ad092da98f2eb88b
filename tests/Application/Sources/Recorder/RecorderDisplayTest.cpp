// The time display and cursors, the projects (the next free Untitled name, the last one
// opened, the alert when none opens), erasing and wiping, and the metronome's click and
// blink.

#include "RecorderFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using RecorderTest::RecorderScreen;

TEST(RecorderDisplay, TenHoursTwoMinutesFiveSecondsOnThePhoneLabelAndTheTabletWheels)
{
    // 10 hours, 2 minutes and 5 seconds are 36000 + 120 + 5 = 36125 seconds at 44100 frames each.
    // The extra 44099 frames stop one short of the next second, so the display must cut the
    // fraction off and not round up to 06.
    const int64_t frames = int64_t{36125} * 44100 + 44099;
    {
        RecorderScreen r(false);
        r.studio.position = frames;
        r.recorder->updateTimeLabel();
        EXPECT_EQ(r.recorder->timeLabel->text(), "10:02:05");
    }
    RecorderScreen r(true);
    r.studio.position = frames;
    r.recorder->updateTimeLabel();
    const auto& wheels = r.recorder->timeDigits->subviews();
    ASSERT_EQ(wheels.size(), 6u);
    // The wheels are stored from the right: seconds first, tens of hours last. Read backwards, 5 0
    // 2 0 0 1 is 10:02:05.
    const float expected[6] = {5, 0, 2, 0, 0, 1}; // subviews 0 to 5
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(std::dynamic_pointer_cast<UXButton>(wheels[i])->value(), expected[i]) << "wheel " << i;
}

TEST(RecorderDisplay, TheCursorsHoldZeroToOneAndAProjectOfNoLengthCannotBeDragged)
{
    RecorderScreen r(false);
    // A length of zero would be a division by zero. Instead the cursor rests at 0 while stopped
    // and goes to 1 once playing, whatever the frame.
    r.studio.maxRecordFrames = 0;
    r.recorder->refreshRecPlayDuration();
    EXPECT_EQ(r.recorder->playFramesToDisplay(5000), 0.0f);
    r.recorder->hitPlay();
    EXPECT_EQ(r.recorder->playFramesToDisplay(5000), 1.0f);
    for (const auto& cursor : {r.recorder->timeCursor, r.recorder->timeCursorFine})
        EXPECT_FALSE(cursor->isUserInteractionEnabled());

    // Whatever the studio answers, the cursors stay between 0 and 1.
    for (const int64_t length : {int64_t{-44100}, int64_t{44100}}) {
        r.studio.maxRecordFrames = length;
        r.recorder->refreshRecPlayDuration();
        // Fifty seconds lies far past the one-second length and makes a negative ratio with the
        // other, so both ends of the range are tried. The advance lets the running display update
        // itself.
        r.studio.position = 44100 * 50;
        r.host.advance(0.1);
        EXPECT_GE(r.recorder->timeCursor->value(), 0.0f);
        EXPECT_LE(r.recorder->timeCursor->value(), 1.0f);
    }
    r.recorder->doStop();
    // 441000 frames are ten seconds. Half the cursor's way is then frame 220500, and the tape,
    // which counts in seconds, stands at 5.
    r.studio.maxRecordFrames = 441000;
    r.recorder->refreshRecPlayDuration();
    r.recorder->updateButtons();
    EXPECT_TRUE(r.recorder->timeCursor->isUserInteractionEnabled());
    // A drag of the cursor moves the studio and the tape.
    r.recorder->timeCursor->setValue(0.5f);
    r.recorder->hitTimeCursor(r.recorder->timeCursor.get());
    EXPECT_EQ(r.studio.position, 220500);
    EXPECT_FLOAT_EQ(r.recorder->tape->position(), 5.0f);
    EXPECT_EQ(r.recorder->timeMarker->value(), r.recorder->timeCursor->value());
}

TEST(RecorderProjects, TheNextNewProjectTakesTheNumberAfterTheLargestUntitled)
{
    RecorderScreen r(false, false, false);
    const auto documents = r.engine.folders().Documents();
    std::filesystem::remove_all(documents);
    // The gap from 2 to 6 is not filled: the largest number is 7, so the next is 8. "My song" has
    // no number and does not count.
    for (const char* name : {"Untitled 1", "Untitled 7", "My song"})
        std::filesystem::create_directories(documents / name);
    r.recorder->attachToMultitrax();
    EXPECT_EQ(r.recorder->newDocumentName(), "Untitled 8");
    EXPECT_FALSE(r.recorder->isDocumentNameAvailable("Untitled 7"));
    EXPECT_TRUE(r.recorder->isDocumentNameAvailable("Untitled 8"));
    std::filesystem::remove_all(documents);
    EXPECT_EQ(r.recorder->newDocumentName(), "Untitled 1") << "a folder that cannot be listed";
}

// The result says whether a new project was made, not whether all went well: false when the last
// one opened, true when a new one was created, and false again when neither worked. The alert is
// what tells the two false cases apart.
TEST(RecorderProjects, TheLastProjectOpensElseANewOneAndWhenNeitherOpensTheUserIsTold)
{
    {
        RecorderScreen r(false);
        r.engine.userDefaults().SetString("LastRecorderDocument", "Demo");
        r.studio.openable = {"Demo"};
        EXPECT_FALSE(r.recorder->openLastProjectOrCreateDefault());
        EXPECT_EQ(r.recorder->documentNameLabel->text(), "Demo");
        EXPECT_TRUE(r.studio.callsStarting("DocumentNew").empty());
    }
    {
        RecorderScreen r(false);
        // The remembered name is not in the openable set, so opening fails and a new project
        // follows. Its name must replace "Gone" in the defaults, or the next start would fail on
        // the same one.
        r.engine.userDefaults().SetString("LastRecorderDocument", "Gone");
        EXPECT_TRUE(r.recorder->openLastProjectOrCreateDefault());
        ASSERT_EQ(r.studio.callsStarting("DocumentNew").size(), 1u);
        EXPECT_EQ(r.engine.userDefaults().StringForKey("LastRecorderDocument"), r.studio.documentName);
        EXPECT_EQ(r.engine.callsNamed("drumsNewDefaultDocument").size(), 1u);
        EXPECT_TRUE(r.alertsShown().empty());
    }
    RecorderScreen r(false);
    r.studio.newSucceeds = false;
    EXPECT_FALSE(r.recorder->openLastProjectOrCreateDefault());
    ASSERT_EQ(r.alertsShown().size(), 1u);
    EXPECT_EQ(r.alertsShown()[0].message, "Errors opening default recorder project.");
}

TEST(RecorderProjects, HoldingAnArmControlAsksToEraseTheTrackAndWipeAsksToRestart)
{
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        RecorderScreen r(tablet);
        if (!tablet)
            r.showPhoneMixer();
        r.studio.tracks[1] = {.armed = true, .data = true};
        const auto arm = tablet ? r.recorder->tracksPre[1]->recArm : r.recorder->tracksChannelStrips[1]->recArmButton;
        // The tablet's control wants a longer hold than the phone's. Each is tried a tenth of a
        // second too short, which must ask nothing, and then just over the limit.
        const double hold = tablet ? 4.0 : 3.0;
        r.hold(*arm, hold - 0.1);
        EXPECT_TRUE(r.alertsShown().empty());
        r.hold(*arm, hold + 0.01);
        ASSERT_EQ(r.alertsShown().size(), 1u);
        EXPECT_EQ(r.alertsShown()[0].title, "");
        EXPECT_EQ(r.alertsShown()[0].message, "Do you want to ERASE this Track?");
        EXPECT_EQ(r.alertsShown()[0].buttons, (std::vector<std::string>{"NO", "YES"}));
    }
    RecorderScreen r(false);
    r.recorder->onCleanAll();
    ASSERT_EQ(r.alertsShown().size(), 1u);
    EXPECT_EQ(r.alertsShown()[0].title, "Restart from zero ?");
    EXPECT_EQ(r.alertsShown()[0].buttons, (std::vector<std::string>{"Cancel", "Wipe!"}));
}

TEST(RecorderProjects, YesErasesTheTracksAudioAfterTheAlertsDelay)
{
    RecorderScreen r(false);
    r.alerts.setAnswerPolicy([](const Platform::Alert&) { return std::optional<int>(1); });
    r.studio.tracks[4].data = true;
    r.studio.playing = true;
    r.recorder->eraseTrack(4);
    // Nothing is erased inside the call itself, because the question has not been answered yet.
    // After 0.11 s the audio is gone, and playback has been stopped as well.
    EXPECT_TRUE(r.studio.tracks[4].data);
    r.host.advance(0.11);
    EXPECT_FALSE(r.studio.tracks[4].data);
    EXPECT_FALSE(r.studio.playing);
}

// Status 2 is the silent blink and 1 the audible click. The button is lit for the click alone, and
// the image is shown for the blink alone, so the tap has to swap both.
TEST(RecorderMetronome, ALongPressBlinksWithoutAClickAndATapThenClicks)
{
    RecorderScreen r(false);
    r.hold(*r.recorder->metronomeButton, 1.05);
    EXPECT_EQ(r.engine.metronomeStatus, 2);
    EXPECT_EQ(r.recorder->metronomeButton->value(), 0.0f);
    EXPECT_FALSE(r.recorder->metronomeImage->isHidden());
    // The blink starts on a beat.
    r.engine.absoluteFrames = 22050 * 3 + 100;
    r.host.advance(0.05);
    EXPECT_TRUE(r.recorder->metronomeIsAnimating());
    EXPECT_DOUBLE_EQ(r.recorder->metronomeImage->animationDuration(), 0.5);

    r.tap(*r.recorder->metronomeButton);
    EXPECT_EQ(r.engine.metronomeStatus, 1);
    EXPECT_EQ(r.recorder->metronomeButton->value(), 1.0f);
    EXPECT_FALSE(r.recorder->metronomeIsAnimating());
    EXPECT_TRUE(r.recorder->metronomeImage->isHidden());
}

TEST(RecorderMetronome, TheBlinkIsReAlignedOnlyInTheFirstFortyMillisecondsOfABeat)
{
    // Forty milliseconds at 44100 frames a second are 1764 frames. Frame 1763 of the beat is still
    // inside and starts the blink; 1764 is already outside, so the limit itself does not count.
    for (const auto& [phase, realigned] : {std::pair{1763, true}, std::pair{1764, false}}) {
        SCOPED_TRACE(phase);
        RecorderScreen r(false);
        r.recorder->metronomeLongPress();
        r.engine.absoluteFrames = 22050 * 7 + static_cast<uint64_t>(phase);
        r.recorder->syncMetronomeAnimation();
        EXPECT_EQ(r.recorder->metronomeIsAnimating(), realigned);
    }
}

} // namespace

/*
 * Runs the tuner container with its live, studio and settings panels against a fake engine. Taps
 * on the mode buttons swap the panels, the clock or direct ticks drive the animation, and the
 * engine's recorded calls show what was switched and in which order. Opening takes over from the
 * basic tuner and closing hands back to it. The tests also follow the start-up display, which
 * counts down in ticks until a real note ends it or it runs out and fades.
 */
#include "PitchwiseTestScreen.h"

using namespace Platform::UI;
using PitchwiseTest::Screen;

TEST(PitchwiseContainer, ThePanelsLoadFromTheirLayoutsAndOneModeButtonIsSelected)
{
    Screen screen;
    auto& tuner = screen.open();
    ASSERT_TRUE(tuner.liveButton && tuner.studioButton && tuner.settingsButton && tuner.footerView);
    auto selected = [&] {
        return std::vector<bool>{tuner.liveButton->isSelected(), tuner.studioButton->isSelected(),
                                 tuner.settingsButton->isSelected()};
    };
    EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(screen.live().view()->superview());
    // Live is selected at first, so it comes last here: each tap then changes the selection, and
    // the loop ends with the live panel shown.
    for (const auto& [button, expected] : {std::pair{tuner.studioButton, std::vector<bool>{false, true, false}},
                                           std::pair{tuner.settingsButton, std::vector<bool>{false, false, true}},
                                           std::pair{tuner.liveButton, std::vector<bool>{true, false, false}}}) {
        screen.host.tap(screen.centreOf(*button));
        EXPECT_EQ(selected(), expected);
    }
    // One panel at a time, filling the container.
    int shown = 0;
    // The casts give the three panels one common type, which the list needs. isViewLoaded() is
    // asked before view(), so the count does not depend on creating a view for a panel that was
    // not opened.
    for (ViewController* panel :
         {static_cast<ViewController*>(&screen.live()), static_cast<ViewController*>(&screen.studio()),
          static_cast<ViewController*>(&screen.settings())})
        if (panel->isViewLoaded() && panel->view()->superview()) {
            ++shown;
            EXPECT_EQ(panel->view()->frame(), tuner.view()->bounds());
        }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(screen.live().noteLabel && screen.studio().seismographView && screen.settings().referenceTextField);
}

TEST(PitchwiseContainer, TheTickRunsAtTheDevicesRateAndShowsAnInTuneA0UntilANoteComes)
{
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "60 per second" : "30 per second");
        Screen screen;
        screen.engine.tunerProcessing = fast;
        screen.engine.tunerActive = true;
        auto& tuner = screen.open();
        ASSERT_TRUE(tuner.animationRunning());
        // A tenth of a second is 6 ticks at 60 per second and 3 at 30. With 6 and 9 left, both
        // come from a start of 12, so the display is counted in ticks and lasts twice as long at
        // the slow rate. The small extra keeps a tick due right at 0.1 s from being lost to
        // rounding.
        screen.host.advance(0.1 + 1e-4);
        EXPECT_EQ(tuner.stayOnTicks(), fast ? 6 : 9);
        // Runs down exactly what is left, so the checks below see the last tick that still shows
        // A0 at full strength.
        screen.ticks(tuner.stayOnTicks());
        EXPECT_EQ(tuner.stayOnTicks(), 0);
        auto& live = screen.live();
        EXPECT_EQ(live.noteLabel->text(), "A0");
        EXPECT_FLOAT_EQ(live.middleLine->alpha(), 1);
        EXPECT_FLOAT_EQ(live.noteLabel->alpha(), 1);
        // The next tick has nothing to show: the label and the line fade out.
        screen.ticks(1);
        EXPECT_FLOAT_EQ(live.noteLabel->alpha(), PitchwiseLiveViewController::kFadedLabelAlpha);
        EXPECT_FLOAT_EQ(live.middleLine->alpha(), 0);
        // A real note ends the start-up display at once.
        screen.engine.tunerActive = true;
        // Starts the countdown afresh, so that the note arrives while ticks are still left to
        // cancel.
        tuner.enableAnimation(true);
        screen.note("E", 2, 1.0f);
        screen.ticks(1);
        EXPECT_EQ(tuner.stayOnTicks(), 0);
        EXPECT_EQ(live.noteLabel->text(), "E2");
    }
}

TEST(PitchwiseContainer, StudioModeSetsTheEnginesRatesForTheTraceAndTheGlow)
{
    for (const bool glow : {true, false}) {
        Screen screen;
        screen.engine.tunerProcessing = glow;
        auto& tuner = screen.open();
        // Drops the calls made while opening, so that only those caused by the studio button are
        // compared.
        screen.engine.calls.clear();
        screen.host.tap(screen.centreOf(*tuner.studioButton));
        // The tall screen's 310-point trace: 135 readings a second fill its 270 points in 2 s;
        // the panel opens in wave mode, so the engine makes waveforms.
        EXPECT_EQ(screen.calls("setPitchwise"),
                  (std::vector<std::string>{"setPitchwiseOscEnabled 1", "setPitchwiseDecimation 135",
                                            "setPitchwiseWaveDecimation 310"}));
        EXPECT_EQ(screen.studio().seismographView->plotView()->useGlow(), glow);
    }
}

TEST(PitchwiseContainer, AppearingTakesTheBasicTunerAndClosingGivesItBack)
{
    Screen screen;
    auto& tuner = screen.open();
    EXPECT_EQ(screen.calls("bypassBasicTuner"), std::vector<std::string>{"bypassBasicTuner 1"});
    screen.engine.calls.clear();
    tuner.setTunerOn(true);
    EXPECT_EQ(screen.calls("setTunerActive"), std::vector<std::string>{"setTunerActive 1"});
    EXPECT_TRUE(tuner.animationRunning());
    EXPECT_EQ(screen.parent->triggers, (std::vector<bool>{false, true}));
    screen.engine.calls.clear();
    // Held here so that it can still be asked for its superview after closing.
    const auto footer = tuner.footerView;
    screen.host.tap(screen.centreOf(*footer) + Point{120, 0}); // the close button
    // The order counts: the tuner is switched off before the basic tuner is let back in.
    EXPECT_EQ(screen.engine.calls, (std::vector<std::string>{"setTunerActive 0", "bypassBasicTuner 0"}));
    EXPECT_FALSE(tuner.animationRunning());
    EXPECT_FALSE(tuner.view()->superview());
    EXPECT_FALSE(footer->superview());
    EXPECT_EQ(screen.parent->triggers.back(), false);
}

TEST(PitchwiseContainer, AReadingThatIsNotANumberIsNoNote)
{
    Screen screen;
    screen.engine.tunerActive = true;
    auto& tuner = screen.open();
    screen.note("A", 4, NAN);
    // One tick more than the countdown, so the display has run out and the next tick has faded the
    // label. If the NaN had passed as a note, the label would read A4 at full strength.
    screen.ticks(PitchwiseViewController::kStayOnTicks + 1);
    EXPECT_EQ(tuner.stayOnTicks(), 0);
    EXPECT_EQ(screen.live().noteLabel->text(), "A0"); // the start-up display, then the fade
    EXPECT_FLOAT_EQ(screen.live().noteLabel->alpha(), PitchwiseLiveViewController::kFadedLabelAlpha);
}

// The main screen with the real tools panel: a touch on the mini tuner switches the tuner and
// the mini tuner shows the panel's readout in the footer, and on a tablet the panel's tempo
// and metronome reach the recorder through the main screen.

#include "MainScreenFixture.h"

namespace {

using namespace Platform::UI;

TEST(MainViewControllerTools, ATouchOnTheMiniTunerSwitchesTheTunerAndItShowsTheReadout)
{
    const struct {
        const char* model;
        const char* edition;
        float middle;
    } cases[] = {{"pad", "tonewellpadfull", 5}, {"phone", "tonewellfull", 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        MainScreenFixture screen(MainScreenOptions{c.model, c.edition});
        screen.show();
        screen.main->recorder->drumHost().onDrumEngineSoundsLoaded(nullptr); // the splash goes
        auto& m = *screen.main;
        EXPECT_TRUE(m.tunerNote->isHidden());
        EXPECT_EQ(m.tunerSwitch->titleForState(m.tunerSwitch->state()), "TUNER") << "off, it says what it is";
        const Rect area = m.tunerSwitch->convertRectTo(m.tunerSwitch->bounds(), nullptr);
        screen.host.tap({area.midX(), area.midY()});
        EXPECT_EQ(screen.engine.calls.back(), "setTunerActive 1");
        EXPECT_EQ(m.tunerSwitch->value(), 1.0f);
        EXPECT_EQ(m.tools->tunerActive->value(), 1.0f);
        screen.engine.basicTunerNote = "B";
        screen.host.advance(ToolsViewController::kTickSeconds * 1.5);
        EXPECT_FALSE(m.tunerNote->isHidden());
        EXPECT_EQ(m.tunerNote->text(), "B");
        EXPECT_FALSE(m.tunerLevel->isHidden());
        EXPECT_EQ(m.tunerLevel->value(), c.middle) << "the mini tuner's bar has room for its middle";
        EXPECT_EQ(m.tunerSwitch->titleForState(m.tunerSwitch->state()), "") << "the caption gives way to the note";
        for (const auto& arrow : {m.tunerLeftArrow, m.tunerRightArrow})
            EXPECT_FALSE(arrow->image().isNull()) << "arrows drawn as arrows, not as plain boxes";
        screen.host.tap({area.midX(), area.midY()});
        EXPECT_EQ(screen.engine.calls.back(), "setTunerActive 0");
        EXPECT_TRUE(m.tunerNote->isHidden());
        EXPECT_EQ(m.tunerSwitch->value(), 0.0f);
    }
}

TEST(MainViewControllerTools, OnATabletThePanelsTempoAndMetronomeReachTheRecorder)
{
    MainScreenFixture screen;
    screen.show();
    auto& m = *screen.main;
    m.tools->view();
    // The recorder blinks its metronome, on the beat.
    m.recorder->view();
    m.recorder->metronomeLongPress();
    screen.host.advance(0.05);
    ASSERT_TRUE(m.recorder->metronomeIsAnimating());
    m.tools->didSelectBPM(100);
    EXPECT_EQ(m.recorder->mpBPMLabel->text(), "100.0");
    // The tools' click stops the blink and leaves the recorder's switch off.
    m.tools->metronomeActive->setValue(1);
    m.tools->onMetronomeActive();
    EXPECT_FALSE(m.recorder->metronomeIsAnimating());
    EXPECT_EQ(m.recorder->metronomeButton->value(), 0.0f);
}

} // namespace

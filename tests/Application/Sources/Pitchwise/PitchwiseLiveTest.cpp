/*
 * Checks how the live panel draws a reading: a note label, a middle line for in tune, and a wing
 * on each side that fills with the distance in cents. Most tests feed updateAnimation() directly
 * and then read alphas and wing positions, which carry over from one reading to the next. Others
 * compare frames on two screen sizes, watch the fade by advancing the clock, or tap the on and
 * mute buttons and look at the engine.
 */
#include "PitchwiseTestScreen.h"

using namespace Platform::UI;
using PitchwiseTest::Screen;

TEST(PitchwiseLive, WingSegmentsGrowOnePerFortySixEleventhsOfACent)
{
    // The first 4 cents light nothing and each segment then takes 46/11, about 4.18 cents. So 8.17
    // gives 0 and 8.19 gives 1, as the step is at 8.18; 30 leaves 26, which holds 6 whole steps.
    // The sign is dropped, 10 is the most, and NaN gives 0.
    const std::pair<double, int> cases[] = {{0, 0},   {4, 0},    {4.1, 0},   {8.17, 0}, {8.19, 1}, {30, 6},
                                            {-30, 6}, {45.7, 9}, {45.9, 10}, {-50, 10}, {99, 10},  {NAN, 0}};
    for (const auto& [cents, segments] : cases)
        EXPECT_EQ(Pitchwise::wingSegments(cents), segments) << cents;
}

TEST(PitchwiseLive, TheWingsAndTheMiddleLineFollowTheReading)
{
    Screen screen;
    screen.open();
    auto& live = screen.live();
    struct Shown {
        float left, right, middle;
        int leftValue, rightValue;
    };
    // The rows run in order on one panel and build on each other. A reading sets the wing on its
    // own side and only hides the other, so the left value stays 10 after -50 even when 30
    // follows. Exactly 4 cents either way is still in tune; 4.1 shows the right wing with no
    // segment lit.
    const std::pair<float, Shown> cases[] = {
        {4.0f, {0, 0, 1, 0, 0}},    {-4.0f, {0, 0, 1, 0, 0}},  {4.1f, {0, 1, 0, 0, 0}},
        {-50.0f, {1, 0, 0, 10, 0}}, {30.0f, {0, 1, 0, 10, 6}}, {0.0f, {0, 0, 1, 10, 6}},
    };
    for (const auto& [cents, shown] : cases) {
        live.updateAnimation(true, "A", 4, cents);
        EXPECT_FLOAT_EQ(live.leftValueWing->alpha(), shown.left) << cents;
        EXPECT_FLOAT_EQ(live.rightValueWing->alpha(), shown.right) << cents;
        EXPECT_FLOAT_EQ(live.middleLine->alpha(), shown.middle) << cents;
        EXPECT_FLOAT_EQ(live.leftValueWing->position(), static_cast<float>(shown.leftValue)) << cents;
        EXPECT_FLOAT_EQ(live.rightValueWing->position(), static_cast<float>(shown.rightValue)) << cents;
    }
    // At or below -100 cents only the note changes.
    live.updateAnimation(true, "A", 4, 30.0f);
    live.updateAnimation(true, "C#", 3, -100.0f);
    EXPECT_EQ(live.noteLabel->text(), "C#3");
    EXPECT_FLOAT_EQ(live.rightValueWing->alpha(), 1);
    EXPECT_FLOAT_EQ(live.rightValueWing->position(), 6);
    EXPECT_FLOAT_EQ(live.middleLine->alpha(), 0);
}

TEST(PitchwiseLive, TheNoteIsALargeLetterWithASmallerOctaveAndFadesWhenLost)
{
    Screen screen;
    screen.open();
    auto& live = screen.live();
    live.updateAnimation(true, "A", 4, 0.0f);
    const auto& runs = live.noteLabel->attributedText().runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "A");
    EXPECT_EQ(runs[0].font.size(), 50);
    EXPECT_EQ(runs[0].font.name(), "HelveticaNeue-Bold");
    EXPECT_EQ(runs[1].text, "4");
    EXPECT_EQ(runs[1].font.size(), 36);
    EXPECT_EQ(live.noteLabel->textAlignment(), TextAlignment::Center);

    live.updateAnimation(false, "", 0, 0.0f);
    // The presented alpha is read because it follows the running fade. It is between its ends
    // after 0.25 s and finished by 0.55 s, and the label stops at 0.2 while the line and the wings
    // go to nothing.
    screen.host.advance(0.25);
    EXPECT_GT(live.noteLabel->presentedAlpha(), 0.2f);
    EXPECT_LT(live.noteLabel->presentedAlpha(), 1.0f);
    EXPECT_GT(live.middleLine->presentedAlpha(), 0.0f);
    screen.host.advance(0.3);
    EXPECT_FLOAT_EQ(live.noteLabel->presentedAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(live.middleLine->presentedAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(live.leftValueWing->presentedAlpha(), 0.0f);
}

TEST(PitchwiseLive, TheTallScreenPlacesTheWingsAndTheLeftWingFillsBackwards)
{
    Screen screen("phone");
    screen.open();
    auto& live = screen.live();
    // The wings mirror each other: 3 to 140 and 180 to 317 leave 3 points at either edge of a
    // 320-point width. The middle line, 131 to 191, overlaps both.
    EXPECT_EQ(live.leftValueWing->frame(), Rect(3, 46, 137, 360));
    EXPECT_EQ(live.rightValueWing->frame(), Rect(180, 46, 137, 360));
    EXPECT_EQ(live.middleLine->frame(), Rect(131, 88, 60, 270));
    // Eleven pictures match the values 0 to 10 that wingSegments() gives, the empty wing included.
    EXPECT_EQ(live.leftValueWing->filmCount(), 11);
    EXPECT_FALSE(live.leftValueWing->isUserInteractionEnabled());
    live.updateAnimation(true, "A", 4, -25.0f); // 5 segments
    // The left wing keeps its 5 segments while hidden, so both lit windows can be compared at the
    // same value.
    live.updateAnimation(true, "A", 4, 25.0f);
    const Rect left = live.leftValueWing->litWindow(), right = live.rightValueWing->litWindow();
    EXPECT_EQ(left.width(), right.width());
    EXPECT_GT(left.minX(), 0); // lit from its right end, next to the middle
    EXPECT_EQ(right.minX(), 0);
}

TEST(PitchwiseLive, TheSmallScreenKeepsTheLayoutsFrames)
{
    Screen screen("phone35");
    screen.open();
    // Only the top differs from the tall screen: 30 instead of 46, with the same left edge and
    // size.
    EXPECT_EQ(screen.live().leftValueWing->frame(), Rect(3, 30, 137, 360));
    EXPECT_EQ(screen.live().leftValueWing->filmCount(), 11);
}

TEST(PitchwiseLive, TheOnButtonSwitchesTheTunerAndTellsTheToolsPanel)
{
    Screen screen;
    auto& tuner = screen.open();
    auto& live = screen.live();
    screen.host.tap(screen.centreOf(*live.onButton));
    EXPECT_TRUE(screen.engine.tunerActive);
    EXPECT_TRUE(live.onButton->isSelected());
    EXPECT_TRUE(tuner.animationRunning());
    EXPECT_EQ(screen.parent->triggers.back(), true);
    screen.host.tap(screen.centreOf(*live.onButton));
    EXPECT_FALSE(screen.engine.tunerActive);
    // Switching off clears the middle line at once, without waiting for another reading.
    EXPECT_FLOAT_EQ(live.middleLine->alpha(), 0);
    screen.host.tap(screen.centreOf(*live.muteButton));
    EXPECT_TRUE(screen.engine.tunerMute);
}

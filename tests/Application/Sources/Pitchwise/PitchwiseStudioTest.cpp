/*
 * Drives the studio panel inside the complete tuner, with a fake engine supplying the note,
 * waveform and cents readings. A test opens the panel, fills the engine's fields, then calls
 * updateAnimation directly or lets the container's tick do it, and reads the resulting views. The
 * panel has two modes: wave mode draws engine.wave, and dots mode takes its readings out of
 * engine.centsQueue. It opens in wave mode, so the tests of the dots switch the mode first.
 */
#include "PitchwiseTestScreen.h"

using namespace Platform::UI;
using PitchwiseTest::Screen;

namespace {

// The tuner on, showing the studio panel.
PitchwiseStudioViewController& openStudio(Screen& screen)
{
    // The engine must already report an active tuner when the screen opens. The returned panel
    // belongs to the screen, so the reference is good only as long as the screen lives.
    screen.engine.tunerActive = true;
    screen.open().setStudioMode();
    return screen.studio();
}

} // namespace

TEST(PitchwiseStudio, TheTallScreensFramesAndTheGridsNumbers)
{
    Screen screen;
    auto& studio = openStudio(screen);
    EXPECT_EQ(studio.seismographView->frame(), Rect(6, 104, 310, 310));
    EXPECT_EQ(studio.glassImage->frame(), Rect(0, 28, 320, 390));
    EXPECT_EQ(studio.leftTriangle()->frame(), Rect(140, 80, 10, 10));
    EXPECT_EQ(studio.rightTriangle()->frame(), Rect(170, 80, 10, 10));
    // The playhead starts where the dots end, at x 6 + 270 = 276, and its centre, 255 + 4 = 259,
    // is the middle of the trace, 104 + 155.
    EXPECT_EQ(studio.playhead()->frame(), Rect(276, 255, 10, 8));
    EXPECT_EQ(studio.onButton->frame(), Rect(12, 324, 90, 40));
    std::vector<std::string> numbers;
    for (const auto& label : studio.seismographView->numbers())
        numbers.push_back(label->text());
    // The plus side comes first, then the minus side, each from the line nearest zero outwards;
    // hLines() has the same order.
    EXPECT_EQ(numbers, (std::vector<std::string>{"+5", "+10", "+20", "+40", "-5", "-10", "-20", "-40"}));
    // The cents lines sit 32 points apart on the tall screen, the zone 36 points high.
    const auto& lines = studio.seismographView->hLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_FLOAT_EQ(lines[0]->frame().minY(), 155 - 32);
    EXPECT_FLOAT_EQ(lines[7]->frame().minY(), 155 + 128);
    // Centred on zero, 155 - 18 = 137, and as wide as the 270 points of dots left of the playhead.
    EXPECT_EQ(studio.seismographView->greenZone()->frame(), Rect(0, 137, 270, 36));
    // The panel opens in wave mode: grid lines only, the triangles shown.
    EXPECT_TRUE(studio.waveMode());
    EXPECT_TRUE(lines[0]->isHidden());
    EXPECT_FALSE(studio.seismographView->vLines()[0]->isHidden());
    EXPECT_FALSE(studio.leftTriangle()->isHidden());
    EXPECT_TRUE(studio.playhead()->isHidden());
}

TEST(PitchwiseStudio, TheZoneAndTheTrianglesLightAroundThreeCents)
{
    Screen screen;
    auto& studio = openStudio(screen);
    using Mode = TunerTriangle::Mode;
    // The rows run in order on one panel, and the lit state carries over from row to row. Exactly
    // +3 keeps whatever was shown before, so it appears twice: after -3.1 the left triangle stays
    // red, after 3.1 the right one does. Reordering the rows changes the expected values.
    const struct {
        float cents;
        bool zone;
        Mode left, right;
    } cases[] = {
        {0, true, Mode::Green, Mode::Green},     {-3, true, Mode::Green, Mode::Green},
        {-3.1f, false, Mode::Red, Mode::Off},    {3, false, Mode::Red, Mode::Off}, // +3 changes neither
        {3.1f, false, Mode::Off, Mode::Red},     {3, false, Mode::Off, Mode::Red},
        {2.99f, true, Mode::Green, Mode::Green},
    };
    // A silent waveform with one sample for each point of the trace's width.
    const std::vector<float> wave(310, 0.0f);
    screen.engine.wave = wave;
    for (const auto& c : cases) {
        studio.updateAnimation(true, "A", 4, c.cents);
        EXPECT_EQ(studio.seismographView->greenZoneLit(), c.zone) << c.cents;
        EXPECT_EQ(studio.leftTriangle()->mode(), c.left) << c.cents;
        EXPECT_EQ(studio.rightTriangle()->mode(), c.right) << c.cents;
    }
    // Without a note the zone and both triangles go dark, although 0 cents would otherwise light
    // them green.
    studio.updateAnimation(false, "", 0, 0);
    EXPECT_FALSE(studio.seismographView->greenZoneLit());
    EXPECT_EQ(studio.leftTriangle()->mode(), Mode::Off);
    EXPECT_EQ(studio.rightTriangle()->mode(), Mode::Off);
}

TEST(PitchwiseStudio, TheLabelsShowFrequencyNoteAndSignedCents)
{
    Screen screen;
    auto& studio = openStudio(screen);
    screen.engine.frequency = 440.0f;
    screen.engine.wave = std::vector<float>(310, 0.0f);
    // Only positive values get an explicit sign; zero stands bare.
    for (const auto& [cents, text] : {std::pair{5.0f, "+5.00"}, std::pair{-3.2f, "-3.20"}, std::pair{0.0f, "0.00"}}) {
        studio.updateAnimation(true, "C#", 3, cents);
        EXPECT_EQ(studio.centsLabel->text(), text);
    }
    EXPECT_EQ(studio.freqLabel->text(), "440.00 Hz");
    EXPECT_EQ(studio.noteLabel->text(), "C#3");
    // The small label splits the note so that the sharp can be set in a smaller font than its
    // letter.
    ASSERT_EQ(studio.noteMiniLabel->attributedText().runs().size(), 2u);
    EXPECT_EQ(studio.noteMiniLabel->attributedText().runs()[0].font.size(), 20);
    EXPECT_EQ(studio.noteMiniLabel->attributedText().runs()[1].text, "#");
    EXPECT_EQ(studio.noteMiniLabel->attributedText().runs()[1].font.size(), 14);
    // Below -101 cents the cents text stays.
    studio.updateAnimation(true, "C#", 3, -120.0f);
    // This is the text left by the last pass of the loop, not a value derived from -120.
    EXPECT_EQ(studio.centsLabel->text(), "0.00");
}

TEST(PitchwiseStudio, WaveModeDrawsTheEnginesLatestWaveform)
{
    Screen screen;
    auto& studio = openStudio(screen);
    const auto& plot = studio.seismographView->plotView();
    // A note but no waveform yet: nothing is redrawn.
    studio.updateAnimation(true, "A", 4, 0);
    EXPECT_FALSE(plot->hasWaveData());
    screen.engine.wave = std::vector<float>{0.5f, -0.5f};
    studio.updateAnimation(true, "A", 4, 0);
    const auto lines = plot->trace();
    ASSERT_EQ(lines.size(), 1u);
    // Two samples give three points, because the line begins with the pen's starting point. The
    // first sample is therefore at index 1.
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_FLOAT_EQ(lines[0][1].x, 310);
    // A full-scale sample reaches 120 points from the middle, so 0.5 rises 60.
    EXPECT_FLOAT_EQ(lines[0][1].y, 155 - 60);
    EXPECT_FLOAT_EQ(lines[0][2].y, 155 + 60);
    // Switched off, the waveform goes.
    screen.host.tap(screen.centreOf(*studio.onButton));
    EXPECT_FALSE(plot->hasWaveData());
}

TEST(PitchwiseStudio, ATouchOnTheTraceSwitchesModesAndTheEnginesWaveform)
{
    Screen screen;
    auto& studio = openStudio(screen);
    // Forgets the calls made while opening, so that only those of the mode switch are compared.
    screen.engine.calls.clear();
    screen.host.tap(screen.centreOf(*studio.seismographView));
    EXPECT_FALSE(studio.waveMode());
    EXPECT_EQ(screen.calls("setPitchwiseOsc"), std::vector<std::string>{"setPitchwiseOscEnabled 0"});
    EXPECT_FALSE(studio.playhead()->isHidden());
    EXPECT_TRUE(studio.leftTriangle()->isHidden());
    EXPECT_FALSE(studio.seismographView->hLines()[0]->isHidden());
    // One reading for each point left of the playhead: 310 - 40.
    EXPECT_EQ(studio.seismographView->plotView()->dots().size(), 270u);
    // A touch outside the trace changes nothing.
    screen.host.tap({160, 60});
    EXPECT_FALSE(studio.waveMode());
    screen.host.tap(screen.centreOf(*studio.seismographView));
    EXPECT_TRUE(studio.waveMode());
}

TEST(PitchwiseStudio, DotsModeDrainsTheQueueAndThePlayheadRidesTheNewestReading)
{
    Screen screen;
    auto& studio = openStudio(screen);
    studio.setWaveMode(false);
    const auto& plot = studio.seismographView->plotView();
    const auto& playhead = studio.playhead();
    // The playhead is placed in the panel's coordinates, so the trace's top edge, 104, is added to
    // its half height, 155.
    const float middle = 104 + 155;
    // The queue holds hundredths of the plotted unit: 0.10 becomes a dot at 10 cents. Both
    // readings are taken in one update, and the last decides the playhead's place.
    screen.engine.centsQueue = {0.05f, 0.10f};
    studio.updateAnimation(true, "A", 4, 10);
    EXPECT_TRUE(screen.engine.centsQueue.empty());
    EXPECT_FLOAT_EQ(plot->dots().back(), 10.0f);
    EXPECT_FLOAT_EQ(playhead->alpha(), 1);
    // The grid gives every doubling another 32 points: 5 cents sit 32 from the middle, 10 sit 64.
    EXPECT_NEAR(playhead->center().y, middle - 64, 0.01);
    // No note: the playhead dims where it is.
    screen.engine.centsQueue = {-1.1f};
    studio.updateAnimation(false, "", 0, 0);
    EXPECT_FLOAT_EQ(playhead->alpha(), PitchwiseStudioViewController::kDimPlayheadAlpha);
    EXPECT_NEAR(playhead->center().y, middle - 64, 0.01);
    // Far out readings stay inside the trace; a reading that is not a number is no note.
    screen.engine.centsQueue = {3.0f};
    studio.updateAnimation(true, "A", 4, 300);
    // 300 cents would lie beyond the grid, so the playhead's centre stops at the trace's top edge.
    EXPECT_FLOAT_EQ(playhead->center().y, 104);
    screen.engine.centsQueue = {NAN};
    studio.updateAnimation(true, "A", 4, 0);
    EXPECT_FLOAT_EQ(plot->dots().back(), SeismographPlotView::kNoNote);
    // An empty queue only redraws.
    studio.updateAnimation(true, "A", 4, 0);
    EXPECT_FLOAT_EQ(playhead->center().y, 104);
}

TEST(PitchwiseStudio, TheContainersTickReachesTheStudioTrace)
{
    Screen screen;
    auto& studio = openStudio(screen);
    studio.setWaveMode(false);
    screen.note("G", 3, -2);
    // Three readings of -2 cents, matching the scripted note, which is near enough to zero to
    // light the zone. A single tick must take them all.
    screen.engine.centsQueue = {-0.02f, -0.02f, -0.02f};
    screen.ticks(1);
    EXPECT_TRUE(screen.engine.centsQueue.empty());
    const auto lines = studio.seismographView->plotView()->trace();
    ASSERT_EQ(lines.size(), 1u);
    // Three readings and the point reached back before the first.
    EXPECT_EQ(lines[0].size(), 4u);
    EXPECT_TRUE(studio.seismographView->greenZoneLit());
}

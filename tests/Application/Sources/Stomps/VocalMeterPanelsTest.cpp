// The pitch-correction, de-esser and doubler panels: stepped knobs named in digit labels,
// the key buttons, the live meters on the display link, and the doubler's mode switches.

#include "Application/Sources/Units/RigFixture.h"

#include "Application/Sources/Stomps/PanelFixtures.h"
#include "Application/Sources/Stomps/StompPanelTest.h"
#include "Application/Sources/Stomps/StompDeEsser.h"
#include "Application/Sources/Stomps/StompDouble.h"
#include "Application/Sources/Stomps/StompPitchFix.h"

#include <cmath>
#include <limits>

namespace {

using PanelFixtures::Json;
using PanelFixtures::node;
using PanelFixtures::onAction;
using PanelFixtures::shownText;
using PanelFixtures::withImages;
using RigTest::Rig;

// Fed in as a meter reading and as a stored parameter, to check that a value that is no number
// gets a defined result.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A 48-point dial at (x, y). The tag is the parameter it drives, and the onKnob: action is what
// makes the panel hear its changes.
Json dial(const char* cls, const char* outlet, int tag, float x, float y)
{
    return onAction(withImages(node(cls, outlet, tag, {x, y, 48, 48}), "SilverVocalDialFirst.png"), "onKnob:");
}

// The tag of -1 marks a view that drives no parameter.
Json digitLabel(const char* outlet, float x, float y) { return node("UXDigitLabel", outlet, -1, {x, y, 96, 20}); }

// The pitch-correction panel with its meter and labels; `skipKey` leaves that key button out.
void writePitchFix(const PanelFixtures::Folder& folder, int skipKey = -1)
{
    // The keys stand six to a row, 28 points apart. Key 7 is in column 7 % 6 = 1 and row 7 / 6 =
    // 1, which puts it at x 44, y 58.
    Json subviews = Json::array();
    for (int key = 0; key < StompPitchFix::kKeys; ++key)
        if (key != skipKey)
            subviews.push_back(withImages(
                node("UXSwitch", "", StompPitchFix::kFirstKeyTag + key,
                     {16.0f + static_cast<float>(key % 6) * 28, 30.0f + static_cast<float>(key / 6) * 28, 24, 24}),
                "PitchKeyOff.png", "PitchKeyOn.png"));
    subviews.push_back(dial("UXKnobTrigger", "knob0", 0, 30, 120));
    subviews.push_back(dial("UXKnobTrigger", "knob1", 1, 122, 120));
    subviews.push_back(digitLabel("modeLabel", 6, 96));
    subviews.push_back(digitLabel("scaleLabel", 100, 96));
    subviews.push_back(withImages(node("UXBarLevel", "correctionLevel", -1, {40, 180, 120, 12}),
                                  "CorrectionBarFirst.png", "CorrectionBarFilm.png"));
    // The bypass is parameter 3 here; the tests that bypass this panel through the engine use the
    // same number.
    PanelFixtures::addBypass(subviews, 3);
    folder.write("StompPitchFix", subviews);
}

using VocalPanel = PanelFixtures::StompPanelTest;

// ---- pitch correction

TEST_F(VocalPanel, PitchFixKnobsStepAndNameTheirPositionByTouchRefreshAndMidi)
{
    // Covers the three ways a knob can move, in turn: MIDI for the scale, a refresh for the speed
    // and a drag at the end. The label has to follow each time.
    writePitchFix(folder);
    // Both values are stored before the panel is shown, so the first labels come from loading. 0.5
    // is the middle of three speeds and 1.0 the last of eight scales.
    rig.engine.parameters[{kSection, 0}] = 0.5f;
    rig.engine.parameters[{kSection, 1}] = 1.0f;
    const auto panel = show<StompPitchFix>(25);
    ASSERT_NE(panel, nullptr);
    const auto speed = std::dynamic_pointer_cast<UXKnobTrigger>(panel->knob(0));
    const auto scale = std::dynamic_pointer_cast<UXKnobTrigger>(panel->knob(1));
    EXPECT_EQ(speed->triggerValuesCount(), 3);
    EXPECT_EQ(scale->triggerValuesCount(), 8);
    EXPECT_EQ(panel->modeLabel()->digitImagePrefix(), "fontsize22_digit");
    EXPECT_EQ(shownText(*panel->modeLabel()), "MEDIUM");
    EXPECT_EQ(shownText(*panel->scaleLabel()), "LOCRIAN");

    // Eight positions lie at k / 7, so each pair hits one step exactly and the table covers every
    // scale.
    const std::pair<float, const char*> scales[] = {{0.0f, "CHROM"},      {1.0f / 7, "MAJOR"},    {2.0f / 7, "MINOR"},
                                                    {3.0f / 7, "DORIAN"}, {4.0f / 7, "PHRYGIAN"}, {5.0f / 7, "LYDIAN"},
                                                    {6.0f / 7, "MIXO"},   {1.0f, "LOCRIAN"}};
    for (const auto& [value, name] : scales) {
        rig.engine.parameters[{kSection, 1}] = value;
        unit->onMidiGuiParameterChanged(1);
        EXPECT_EQ(shownText(*panel->scaleLabel()), name) << value;
    }
    for (const auto& [value, name] : {std::pair{0.0f, "SOFT"}, std::pair{1.0f, "HARD"}}) {
        rig.engine.parameters[{kSection, 0}] = value;
        unit->engineValuesToControls();
        EXPECT_EQ(shownText(*panel->modeLabel()), name);
    }
    // A drag to the right turns the speed knob up and its label follows.
    rig.host().drag(Rig::centreOf(*speed), Rig::centreOf(*speed, 0, -200));
    EXPECT_GT(speed->value(), 0.0f);
    // The speeds lie at 0, 0.5 and 1, and 0.75 is halfway between the upper two, so above it the
    // nearest name is HARD.
    EXPECT_EQ(shownText(*panel->modeLabel()), speed->value() > 0.75f ? "HARD" : "MEDIUM");
}

TEST_F(VocalPanel, PitchFixMeterShowsTheCorrectionOnEverySecondFrame)
{
    writePitchFix(folder);
    const auto panel = show<StompPitchFix>(25);
    const auto& meter = panel->correctionLevel();
    ASSERT_NE(meter, nullptr);
    // An interval of 2 means one poll for every two display frames, which is what the single-frame
    // steps below rely on.
    EXPECT_EQ(panel->meterLink().frameInterval(), 2);
    EXPECT_FALSE(meter->isUserInteractionEnabled());
    // -50 to 50 cents map onto 0 to 12 with 6 as the centre: 25 gives 6 + 25 * 0.12 = 9, and -4
    // gives 5.52, shown as the whole step 6. Beyond the range the end is kept, so 80 shows 12, and
    // a reading that is no number shows the centre.
    const std::pair<float, float> readings[] = {{50.0f, 12}, {0.0f, 6},   {-50.0f, 0}, {25.0f, 9},
                                                {-4.0f, 6},  {80.0f, 12}, {kNaN, 6},   {-kNaN, 6}};
    for (const auto& [cents, shown] : readings) {
        // Effect data is keyed by model and then section, the reverse of the parameters, where the
        // section comes first.
        rig.engine.effectData[{25, kSection}] = cents;
        const int before = rig.engine.dataReads;
        // Each pass takes exactly two frames, so the link is at the same point of its interval
        // when the next one begins. A single extra frame in this loop would swap the polled and
        // the unpolled one.
        frames(1);
        EXPECT_EQ(rig.engine.dataReads, before) << "polled on an odd frame";
        frames(1);
        EXPECT_EQ(rig.engine.dataReads, before + 1);
        EXPECT_FLOAT_EQ(meter->value(), shown) << cents;
    }
}

TEST_F(VocalPanel, PitchFixLightsAtMostOneKeyAndSwitchingTheLitOneOffReturnsToChromatic)
{
    writePitchFix(folder);
    // A scale other than chromatic to start with, so that the return to chromatic further down is
    // a visible change.
    rig.engine.parameters[{kSection, 1}] = 3.0f / 7;
    const auto panel = show<StompPitchFix>(25);
    const auto& keys = panel->keys();
    // Collects the numbers of the lit keys when called. It reads every entry of the list, so it
    // suits only a layout in which no key is missing.
    const auto lit = [&keys] {
        std::vector<int> on;
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (keys[k]->value() != 0)
                on.push_back(static_cast<int>(k));
        return on;
    };
    EXPECT_EQ(lit(), std::vector<int>{0}) << "a refresh lights the key of parameter 2";
    // The second tap must also put out the key lit by the first, which is why two keys are tapped
    // in a row.
    for (const int key : {5, 7}) {
        rig.host().tap(Rig::centreOf(*keys[static_cast<std::size_t>(key)]));
        rig.host().advance(0.5);
        EXPECT_EQ(lit(), std::vector<int>{key});
        EXPECT_FLOAT_EQ(rig.parameter(kSection, 2), static_cast<float>(key));
    }
    rig.engine.calls.clear();
    // Key 7 is still lit from the loop, so this tap switches it off. The panel then writes 0 to
    // both the key and the scale, turns the scale knob and its label to CHROM, and links the
    // instant value to that knob.
    rig.host().tap(Rig::centreOf(*keys[7]));
    EXPECT_TRUE(lit().empty());
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 2), 0);
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 1), 0);
    EXPECT_FLOAT_EQ(panel->knob(1)->value(), 0);
    EXPECT_EQ(shownText(*panel->scaleLabel()), "CHROM");
    EXPECT_EQ(rig.main->getInstantLinkObject(), panel->knob(1));
    // The current key is 0 although no button is lit, whereas loading with a stored 0 did light
    // key 0. The number alone therefore does not tell what is shown.
    EXPECT_EQ(panel->currentKey(), 0);

    rig.engine.parameters[{kSection, 2}] = 9;
    unit->engineValuesToControls();
    EXPECT_EQ(lit(), std::vector<int>{9});
    // A stored key no button stands for lights none and writes nothing.
    for (const float stored : {12.0f, -1.0f, 1e30f, kNaN}) {
        // The values lie just above and just below the keys, far beyond the range of an int, and
        // outside the numbers altogether. Converting the last two to int is undefined in C++, so
        // the panel has to check the range before it converts.
        rig.engine.parameters[{kSection, 2}] = stored;
        // Cleared so that only writes made by this refresh count; the stored value must be left as
        // it was found.
        rig.engine.calls.clear();
        unit->engineValuesToControls();
        EXPECT_TRUE(lit().empty()) << stored;
        EXPECT_EQ(writesOf(2), 0) << stored;
    }
}

TEST_F(VocalPanel, ALayoutWithoutAKeyOrTheMeterSkipsThoseStepsWithOneLineEach)
{
    writePitchFix(folder, 4);
    const auto panel = show<StompPitchFix>(25);
    // The missing button leaves a null entry rather than closing the gap, so an index into the
    // list is still the key's number.
    EXPECT_EQ(panel->keys()[4], nullptr);
    // The stored key is the very one without a button, and the tap that follows has to switch from
    // it to key 3.
    rig.engine.parameters[{kSection, 2}] = 4;
    unit->engineValuesToControls();
    rig.host().tap(Rig::centreOf(*panel->keys()[3]));
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 2), 3);
    // Key tags start at 20, so key 4 is button 24. Loading, the refresh and the tap come after one
    // another, yet the line may appear only once.
    const auto missing = std::count_if(rig.log.begin(), rig.log.end(), [](const std::string& line) {
        return line.find("the layout has no key button 24") != std::string::npos;
    });
    EXPECT_EQ(missing, 1);

    // A layout without the meter and the labels: the link polls and nothing breaks.
    PanelFixtures::Folder bareFolder;
    // Takes three outlets out of the panel's layout instead of writing a new one, and uses a
    // second rig so that its log and its read count start empty.
    bareFolder.without("StompPitchFix", {"correctionLevel", "modeLabel", "scaleLabel"});
    Rig plain("pad");
    plain.preferLayoutsFrom(bareFolder.path());
    auto bare = plain.stomp(kSection);
    bare->selectStompAmp(25);
    plain.engine.effectData[{25, kSection}] = 20;
    // Half a second is about 30 frames and so about 15 polls, enough to show that the missing
    // meter is logged once and not on each poll.
    plain.host().advance(0.5);
    EXPECT_GT(plain.engine.dataReads, 0);
    // The two labels share a single line, so two missing outlets are still reported once.
    for (const char* outlet : {"correctionLevel", "modeLabel or scaleLabel"})
        EXPECT_EQ(std::count(plain.log.begin(), plain.log.end(),
                             "StompPitchFix: the layout has no " + std::string(outlet) + "; that step is skipped"),
                  1)
            << outlet;
}

// Pauses the meter by touch, then by preset, then removes the panel. The engine's read counter
// tells whether polling has really stopped.
TEST_F(VocalPanel, BypassPausesTheMeterAndHidesItAndRemovalStopsItAndFreesThePanel)
{
    writePitchFix(folder);
    const auto panel = show<StompPitchFix>(25);
    const auto& meter = panel->correctionLevel();
    rig.host().tap(Rig::centreOf(*panel->onOffSwitch()));
    EXPECT_TRUE(meter->isHidden());
    EXPECT_FALSE(panel->meterLink().isRunning());
    int before = rig.engine.dataReads;
    // Ten frames would be five polls if the link were still running.
    frames(10);
    EXPECT_EQ(rig.engine.dataReads, before);
    rig.host().advance(0.5);
    rig.host().tap(Rig::centreOf(*panel->onOffSwitch()));
    EXPECT_FALSE(meter->isHidden());
    EXPECT_TRUE(panel->meterLink().isRunning());

    // A preset that bypasses the stomp pauses it; one that does not runs it again.
    for (const bool bypassed : {true, false}) {
        // The bypass comes first and its release second, so the link is running again when the
        // loop ends and the removal below has a live link to stop.
        rig.engine.parameters[{kSection, 3}] = bypassed ? 1.0f : 0.0f;
        unit->engineValuesToControls();
        EXPECT_EQ(panel->meterLink().isRunning(), !bypassed);
        EXPECT_EQ(meter->isHidden(), bypassed);
    }

    std::weak_ptr<StompPitchFix> gone = panel;
    // Points into the panel, so it may be used only while the lock below keeps the panel alive.
    const StompReadingLink* link = &panel->meterLink();
    // Selecting another model takes this panel out of the slot; the link must stop then, even if
    // something still holds the panel.
    unit->selectStompAmp(1);
    if (auto still = gone.lock()) {
        EXPECT_FALSE(link->exists());
    }
    before = rig.engine.dataReads;
    frames(10);
    EXPECT_EQ(rig.engine.dataReads, before);
}

// ---- de-esser

void writeDeEsser(const PanelFixtures::Folder& folder)
{
    // The reduction bar's frame is 6 points wide, a single segment. Longer bars reach out of it to
    // the left.
    Json subviews = Json::array({dial("UXKnob", "knob0", 0, 15, 90), dial("UXKnob", "knob1", 1, 76, 90),
                                 dial("UXKnobTrigger", "knob2", 2, 137, 90), digitLabel("modeLabel", 6, 60),
                                 digitLabel("typeLabel", 100, 60),
                                 withImages(node("UXLeftLevel", "reductionBar", -1, {160, 180, 6, 12}),
                                            "CorrectionBarFirst.png", "CorrectionBarFilm.png")});
    PanelFixtures::addBypass(subviews, 3);
    folder.write("StompDeEsser", subviews);
}

// Checks the threshold names through MIDI and the type names through a refresh, then the type
// again by touch.
TEST_F(VocalPanel, DeEsserNamesItsThresholdAndTypeAtTheirBounds)
{
    writeDeEsser(folder);
    const auto panel = show<StompDeEsser>(23);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<UXKnobTrigger>(panel->knob(2))->triggerValuesCount(), 2);
    // SOFT includes 0.5 itself, MED starts just above it, and HARD is kept for exactly 1: 0.999 is
    // still MED.
    const std::pair<float, const char*> thresholds[] = {
        {0.0f, "SOFT"}, {0.5f, "SOFT"}, {0.5001f, "MED"}, {0.999f, "MED"}, {1.0f, "HARD"}};
    for (const auto& [value, name] : thresholds) {
        rig.engine.parameters[{kSection, 1}] = value;
        unit->onMidiGuiParameterChanged(1);
        EXPECT_EQ(shownText(*panel->modeLabel()), name) << value;
    }
    for (const auto& [value, name] : {std::pair{0.0f, "MALE"}, std::pair{1.0f, "FEMALE"}}) {
        rig.engine.parameters[{kSection, 2}] = value;
        unit->engineValuesToControls();
        EXPECT_EQ(shownText(*panel->typeLabel()), name) << value;
    }
    rig.host().tap(Rig::centreOf(*panel->knob(2)));
    rig.host().advance(0.5);
    rig.host().tap(Rig::centreOf(*panel->knob(2)));
    // Does not fix which type two taps end on, only that the label agrees with the knob.
    EXPECT_EQ(shownText(*panel->typeLabel()), panel->knob(2)->value() == 0 ? "MALE" : "FEMALE");
}

// Feeds gains to the meter and reads back the lit part of the bar, whose right end has to stay in
// place while its left end moves.
TEST_F(VocalPanel, DeEsserBarShowsTheReductionFromTheFarEndAndNeverLessThanOneSegment)
{
    writeDeEsser(folder);
    const auto panel = show<StompDeEsser>(23);
    const auto& bar = panel->reductionBar();
    ASSERT_NE(bar, nullptr);
    // Twenty frames are one segment that is always lit and up to 19 more.
    ASSERT_EQ(bar->filmCount(), 20);
    constexpr float kSegment = 6;
    // gain reported -> segments lit beyond the first
    const std::pair<float, int> readings[] = {{1.0f, 0}, {0.0f, 19},  {0.5f, 9}, {0.75f, 4},
                                              {1.5f, 0}, {-2.0f, 19}, {kNaN, 0}};
    // The extra segments are (1 - gain) * 19 without the fraction: 0.5 gives 9.5 and so 9, 0.75
    // gives 4.75 and so 4. Gains outside 0 to 1 count as the nearer end, and one that is no number
    // counts as no reduction.
    for (const auto& [gain, extra] : readings) {
        rig.engine.effectData[{23, kSection}] = gain;
        // Two frames make one poll, so the bar shows this gain and not the one before.
        frames(2);
        const auto window = bar->litWindow();
        // The first segment is added to the extra ones: for a gain of 0.5 that is 6 * (9 + 1) = 60
        // points, from -54 to 6 in the bar's coordinates.
        EXPECT_FLOAT_EQ(window.width(), kSegment * static_cast<float>(extra + 1)) << gain;
        EXPECT_FLOAT_EQ(window.maxX(), kSegment) << "the bar ends at the level's own segment";
        // Matters for the reading that is no number, which must not get through to the bar.
        EXPECT_TRUE(std::isfinite(bar->value()));
    }
    rig.host().tap(Rig::centreOf(*panel->onOffSwitch()));
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(panel->meterLink().isRunning());
}

// ---- doubler

void writeDouble(const PanelFixtures::Folder& folder)
{
    Json subviews = Json::array({dial("UXKnob", "knob0", 0, 15, 57), dial("UXKnob", "knob1", 1, 76, 57),
                                 dial("UXKnob", "knob2", 2, 137, 57), dial("UXKnob", "knob3", 3, 15, 123)});
    // The place in this list is the mode number: group 0, unison 1, lower 2, higher 3. The tag is
    // that number added to kFirstModeTag.
    const char* outlets[] = {"groupSwitch", "unisonSwitch", "lowerSwitch", "higherSwitch"};
    for (int mode = 0; mode < 4; ++mode)
        subviews.push_back(withImages(node("UXSwitch", outlets[mode], StompDouble::kFirstModeTag + mode,
                                           {20.0f + 44.0f * static_cast<float>(mode), 180, 24, 34}),
                                      "LeverSwitchOff.png", "LeverSwitchOn.png"));
    PanelFixtures::addBypass(subviews, 5);
    folder.write("StompDouble", subviews);
}

TEST_F(VocalPanel, DoublerWritesItsModeOnceOnLoadAndItsSwitchesAreExclusive)
{
    writeDouble(folder);
    // The mode is stored as 0 to show that loading writes it even though the value does not
    // change.
    rig.engine.parameters[{kSection, 4}] = 0;
    const auto panel = show<StompDouble>(22);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(writesOf(4), 1) << "the mode is written once even when it is 0";
    // Gives mode numbers, not places in the list, by taking kFirstModeTag off each lit switch's
    // tag.
    const auto litModes = [&panel] {
        std::vector<int> on;
        for (const auto& control : panel->modeSwitches())
            if (control->value() != 0)
                on.push_back(control->tag() - StompDouble::kFirstModeTag);
        return on;
    };
    EXPECT_EQ(litModes(), std::vector<int>{0});
    const auto switches = panel->modeSwitches();
    // Tapped out of order, so no switch is reached from its neighbour in a simple upward run. The
    // last one, index 2, is the one tapped again below.
    for (const std::size_t index : {3u, 1u, 2u}) {
        const int mode = switches[index]->tag() - StompDouble::kFirstModeTag;
        rig.host().tap(Rig::centreOf(*switches[index]));
        rig.host().advance(0.5);
        EXPECT_EQ(litModes(), std::vector<int>{mode});
        EXPECT_FLOAT_EQ(rig.parameter(kSection, 4), static_cast<float>(mode));
    }
    // Tapping the lit switch again keeps its mode lit.
    rig.host().tap(Rig::centreOf(*switches[2]));
    EXPECT_EQ(litModes(), std::vector<int>{2});

    // This knob is fixed at its middle: it has an alpha of 0.99, and a drag of 150 points must
    // leave it at 0.5.
    const auto& still = panel->knob(1);
    EXPECT_FLOAT_EQ(still->value(), 0.5f);
    EXPECT_FLOAT_EQ(still->alpha(), 0.99f);
    rig.host().advance(0.5);
    rig.host().drag(Rig::centreOf(*still), Rig::centreOf(*still, 0, -150));
    EXPECT_FLOAT_EQ(still->value(), 0.5f);

    // A stored mode without a switch, or one that is no number, lights none. The refresh must not
    // write either, or it would replace the stored value.
    for (const float stored : {7.0f, -1.0f, kNaN}) {
        rig.engine.parameters[{kSection, 4}] = stored;
        rig.engine.calls.clear();
        unit->engineValuesToControls();
        EXPECT_TRUE(litModes().empty()) << stored;
        EXPECT_EQ(writesOf(4), 0) << stored;
    }
}

} // namespace

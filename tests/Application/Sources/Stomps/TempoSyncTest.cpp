// The tempo-sync stomps: the sync switch picks the free or the division knob, by touch,
// refresh or MIDI, and the instant value follows the knob that shows.

#include "Application/Sources/Units/RigFixture.h"

#include "Application/Sources/Stomps/StompTempoSyncPanel.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace {

using RigTest::Rig;

// One member of the family: the model to select and the class name its panel must report, which
// also names the generated test.
struct SyncCase {
    int model;
    const char* className;
};

class TempoSyncPanels : public testing::TestWithParam<SyncCase> {
protected:
    // The rig and the unit belong to the test, which goes on to tap the one and send notifications
    // through the other. The result is null when the model's panel is not a StompTempoSyncPanel.
    std::shared_ptr<StompTempoSyncPanel> show(Rig& rig, std::shared_ptr<StompViewController>& unit)
    {
        unit = rig.stomp(1);
        unit->selectStompAmp(GetParam().model);
        return std::dynamic_pointer_cast<StompTempoSyncPanel>(unit->moduleViewController());
    }
};

// Goes through the three ways the sync state can change, on one panel: two taps, then MIDI echoes,
// then refreshes. After each the visible knob must match the sync parameter.
TEST_P(TempoSyncPanels, TheSyncSwitchPicksTheKnobThatShowsAndTheInstantValueFollowsIt)
{
    Rig rig("pad");
    std::shared_ptr<StompViewController> unit;
    const auto panel = show(rig, unit);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->className(), GetParam().className);
    // The member record says which knobs are the free and the division one and which parameter is
    // sync, so the same body serves every model in the table.
    const auto& m = *panel->member();
    const auto sync = panel->syncSwitch();
    ASSERT_NE(sync, nullptr);
    const auto free = panel->knob(m.freeKnob), division = panel->knob(m.divisionKnob);
    EXPECT_FALSE(free->isHidden());
    EXPECT_TRUE(division->isHidden());

    rig.host().tap(Rig::centreOf(*sync));
    EXPECT_FLOAT_EQ(rig.parameter(1, m.syncParameter), 1.0f);
    EXPECT_TRUE(free->isHidden());
    EXPECT_FALSE(division->isHidden());
    // The instant value moves with the swap: it links to the knob that has just appeared, never to
    // the one that has just been hidden.
    EXPECT_EQ(rig.main->getInstantLinkObject(), division);
    rig.host().advance(0.5);
    rig.host().tap(Rig::centreOf(*sync));
    EXPECT_FALSE(free->isHidden());
    EXPECT_TRUE(division->isHidden());
    EXPECT_EQ(rig.main->getInstantLinkObject(), free);

    // An echo of another parameter leaves the knobs; one of the sync parameter flips them.
    rig.engine.parameters[{1, m.syncParameter}] = 1;
    rig.engine.twoState.insert({1, m.syncParameter});
    // The engine already holds sync on while the panel still shows the free knob. An echo of
    // parameter 0 must not make the panel pick up that difference; only the sync parameter's own
    // echo may.
    unit->onMidiGuiParameterChanged(0);
    EXPECT_FALSE(free->isHidden());
    unit->onMidiGuiParameterChanged(m.syncParameter);
    EXPECT_TRUE(free->isHidden());
    EXPECT_FALSE(division->isHidden());

    // A preset with sync on shows the division knob at its refresh.
    rig.engine.parameters[{1, m.syncParameter}] = 0;
    unit->engineValuesToControls();
    EXPECT_FALSE(free->isHidden());
    rig.engine.parameters[{1, m.syncParameter}] = 1;
    unit->engineValuesToControls();
    EXPECT_FALSE(division->isHidden());
}

// Two holds of the same length differ only in whether a learn is already running: the first must
// start one for the sync parameter, the second must start none.
TEST_P(TempoSyncPanels, HoldingTheSyncSwitchLearnsTheSyncParameterUnlessLearning)
{
    Rig rig("pad");
    std::shared_ptr<StompViewController> unit;
    const auto panel = show(rig, unit);
    const auto sync = panel->syncSwitch();
    const auto at = Rig::centreOf(*sync);
    rig.host().press(at);
    // Just over the 2 s a hold has to last.
    rig.host().advance(2.1);
    rig.host().release(at);
    EXPECT_EQ(rig.engine.callsNamed("midiLearnStartSection"),
              std::vector<std::string>{"midiLearnStartSection 1 " + std::to_string(panel->member()->syncParameter)});
    // Without this the learn call of the first hold would still be in the list, and the check for
    // an empty one could not pass.
    rig.engine.calls.clear();
    rig.engine.learnActive = true;
    rig.host().advance(0.5);
    rig.host().press(at);
    rig.host().advance(2.1);
    rig.host().release(at);
    EXPECT_TRUE(rig.engine.callsNamed("midiLearnStartSection").empty());
}

// The class names become test names, so a new row needs one that no other row uses.
INSTANTIATE_TEST_SUITE_P(Family, TempoSyncPanels,
                         testing::Values(SyncCase{0, "StompDelay"}, SyncCase{7, "StompFlanger"},
                                         SyncCase{8, "StompPhaser"}, SyncCase{32, "CorvaneStompDelay"},
                                         SyncCase{19, "StompTapeEcho"}, SyncCase{42, "StompEchoJaunt"},
                                         SyncCase{44, "StompTheRattler"}),
                         [](const testing::TestParamInfo<SyncCase>& generated) {
                             return std::string(generated.param.className);
                         });

TEST(TempoSyncPanelsOwn, TheTapeEchosRefreshSetsItsDivisionKnobFromParameterFive)
{
    Rig rig("phone35", "tonewellfull");
    auto unit = rig.stomp(1);
    // Stored before the model is selected, so the refresh that comes with loading has to carry it
    // to the knob; nothing in the test sets the knob itself.
    rig.engine.parameters[{1, 5}] = 0.75f;
    unit->selectStompAmp(19);
    EXPECT_NEAR(unit->moduleViewController()->knob(5)->value(), 0.75f, 0.02f);
}

TEST(TempoSyncPanelsOwn, TheTwoFirmEchoesTakeTheSmallDialOnTheirListedKnobs)
{
    // The tags listed are the knobs with the small dial: 2 and 3 on model 42, only 2 on model 44.
    // The other knobs are checked too and must have the large one.
    for (const auto& [model, tags] : {std::pair{42, std::vector<int>{2, 3}}, std::pair{44, std::vector<int>{2}}}) {
        Rig rig("pad");
        auto unit = rig.stomp(1);
        unit->selectStompAmp(model);
        for (const auto& knob : unit->moduleViewController()->knobs()) {
            const bool small = std::find(tags.begin(), tags.end(), knob->tag()) != tags.end();
            EXPECT_EQ(knob->useMappedImagesMatrix()->sampleName,
                      small ? "WeeDreadDialSmallFirst.png" : "WeeDreadDialLargeFirst.png")
                << model << " tag " << knob->tag();
        }
    }
}

// Writes small layouts for two members, loads each one, and checks where the slide switch stands
// in the button list and to which side its lever goes for on and off.
TEST(TempoSyncPanelsOwn, ASlideSyncSwitchTakesTheFirstSwitchsPlaceAndItsLeverMovesItsWay)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = fs::temp_directory_path() / ("sync-fixtures-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    using Json = nlohmann::json;
    // Only x varies; the views share one row and may overlap, since this test sets values in code
    // and never has to touch a control.
    const auto node = [](const char* cls, const char* outlet, int tag, float x) {
        return Json{{"class", cls}, {"outlet", outlet}, {"tag", tag}, {"frame", {x, 10, 40, 40}}};
    };
    for (const auto& [name, syncTag, leftOnOn] :
         {std::tuple{"StompTapeEcho", 7, true}, std::tuple{"StompEchoJaunt", 4, false}}) {
        const Json subviews =
            Json::array({node("UXKnob", "knob0", 0, 0), node("UXKnob", "knob1", 1, 40), node("UXKnob", "knob2", 2, 80),
                         node("UXKnob", "knob3", 3, 120), node("UXKnobTrigger", "knob5", 5, 160),
                         node("UXSwitch", "onOffSwitch", 6, 0), node("UXSlideSwitch", "bpmSyncSwitch", syncTag, 60),
                         node("UXSwitch", "switch1", 9, 100)});
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a rig reads it.
        std::ofstream(folder / (std::string(name) + ".json"))
            << Json{{"format", 1},
                    {"owner", "StompAmpModule"},
                    {"root", {{"class", "View"}, {"frame", {0, 0, 200, 300}}, {"subviews", subviews}}}}
                   .dump();
    }
    for (const auto& [model, leftWhenOn] : {std::pair{19, true}, std::pair{42, false}}) {
        SCOPED_TRACE(model);
        Rig rig("phone35", "tonewellfull");
        // Has to come before the model is selected, because selecting it builds the panel from the
        // layout.
        rig.preferLayoutsFrom(folder);
        auto unit = rig.stomp(1);
        unit->selectStompAmp(model);
        const auto panel = std::dynamic_pointer_cast<StompTempoSyncPanel>(unit->moduleViewController());
        ASSERT_NE(panel->bpmSyncSwitch(), nullptr);
        // The order matters here, not just the content: on/off first, the slide switch second, and
        // switch1 only after it.
        const std::vector<std::shared_ptr<UXButton>> expected = {panel->onOffSwitch(), panel->bpmSyncSwitch(),
                                                                 panel->switchOutlet(1)};
        EXPECT_EQ(panel->buttons(), expected);
        using Platform::UI::HorizontalAlignment;
        // Both values are set because the side is a rule of the member: on is left for model 19
        // and right for model 42, and off is the opposite side each time. The lever's side is read
        // from its content alignment.
        panel->bpmSyncSwitch()->setValue(1);
        EXPECT_EQ(panel->bpmSyncSwitch()->contentHorizontalAlignment(),
                  leftWhenOn ? HorizontalAlignment::Left : HorizontalAlignment::Right);
        panel->bpmSyncSwitch()->setValue(0);
        EXPECT_EQ(panel->bpmSyncSwitch()->contentHorizontalAlignment(),
                  leftWhenOn ? HorizontalAlignment::Right : HorizontalAlignment::Left);
        if (model == 19) {
            // The cast yields null for a plain knob, so it also proves that the layout's
            // UXKnobTrigger was kept as one.
            const auto division = std::dynamic_pointer_cast<UXKnobTrigger>(panel->knob(5));
            ASSERT_NE(division, nullptr);
            EXPECT_EQ(division->triggerValuesCount(), StompTempoSyncPanel::kDivisions);
        }
    }
    fs::remove_all(folder);
}

// The generated panels of the slide-lever members: the lever drives the sync row and slides its
// own way, the free and division knobs are the outlets the family names on the rows they
// drive, and the division knob steps through the divisions as it writes its row.
struct LeverCase {
    int model;
    // Engine parameters written by the sync lever, the free knob and the division knob, in that
    // order; each is also the tag its control must have.
    int syncRow, freeRow, divisionRow;
    bool leftWhenOn;
};

TEST(TempoSyncPanelsOwn, TheGeneratedSlideLeverPanelsWriteTheirSyncAndDivisionRows)
{
    using Platform::UI::HorizontalAlignment;
    for (const LeverCase& c :
         {LeverCase{19, 7, 1, 5, true}, LeverCase{42, 4, 0, 5, false}, LeverCase{44, 3, 0, 4, false}}) {
        SCOPED_TRACE(c.model);
        Rig rig("pad");
        auto unit = rig.stomp(1);
        unit->selectStompAmp(c.model);
        const auto panel = std::dynamic_pointer_cast<StompTempoSyncPanel>(unit->moduleViewController());
        ASSERT_NE(panel, nullptr);
        // A layout that loads cleanly logs nothing. The message after the check is evaluated only
        // on failure, so front() is not called on an empty log.
        EXPECT_TRUE(rig.log.empty()) << rig.log.front();
        const auto& lever = panel->bpmSyncSwitch();
        ASSERT_NE(lever, nullptr);
        EXPECT_EQ(lever->tag(), c.syncRow);
        ASSERT_GE(panel->buttons().size(), 2u);
        EXPECT_EQ(panel->buttons()[1], lever);
        const auto& m = *panel->member();
        const auto free = panel->knob(m.freeKnob);
        const auto division = std::dynamic_pointer_cast<UXKnobTrigger>(panel->knob(m.divisionKnob));
        ASSERT_NE(free, nullptr);
        ASSERT_NE(division, nullptr);
        EXPECT_EQ(free->tag(), c.freeRow);
        EXPECT_EQ(division->tag(), c.divisionRow);
        EXPECT_EQ(division->triggerValuesCount(), StompTempoSyncPanel::kDivisions);

        // The panel starts with sync off and each tap flips it, so the first pass must find 1 and
        // the second 0.
        for (const float synced : {1.0f, 0.0f}) {
            rig.host().tap(Rig::centreOf(*lever));
            rig.host().advance(0.5);
            EXPECT_FLOAT_EQ(rig.parameter(1, c.syncRow), synced);
            // Left is expected when on and leftWhenOn agree. For model 42, on gives true == false
            // and so right, while off gives false == false and so left.
            EXPECT_EQ(lever->contentHorizontalAlignment(),
                      (synced != 0) == c.leftWhenOn ? HorizontalAlignment::Left : HorizontalAlignment::Right);
            EXPECT_EQ(division->isHidden(), synced == 0);
            // The division knob is hidden while sync is off, so it can only be dragged on the
            // first pass.
            if (synced != 0) {
                rig.host().drag(Rig::centreOf(*division), Rig::centreOf(*division, 0, -60));
                const float written = rig.parameter(1, c.divisionRow);
                EXPECT_GT(written, 0.0f);
                EXPECT_FLOAT_EQ(written, division->value());
                // Steps lie at k / (kDivisions - 1), so the product must be a whole number. If
                // there were five divisions, 0.5 would give 0.5 * 4 = 2 and pass, while 0.6 would
                // give 2.4 and fail.
                EXPECT_NEAR(written * (StompTempoSyncPanel::kDivisions - 1),
                            std::round(written * (StompTempoSyncPanel::kDivisions - 1)), 1e-4f)
                    << "a division, not a point between two";
            }
        }
    }
}

} // namespace

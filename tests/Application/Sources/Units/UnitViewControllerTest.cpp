// The rig slots: choosing models, the bypass carried over, the empty slot, the foot
// controller's links, the phone strip, the edition lists and models without a panel.

#include "RigFixture.h"

#include "Application/Sources/Stomps/StompMorph.h"
#include "Application/Sources/Units/UnitSelectorButton.h"

#include <algorithm>

namespace {

using RigTest::Rig;

// These are model numbers, not positions in the selector: on the phone strip the second item is
// model 14. Where a test needs a model's position it looks the number up in stompAmpSortedList.
constexpr int kDelay = 0, kChorus = 6, kEmpty = 11;

// Returns the texts in the selector's item order, so the list tests can check sequence as well as
// presence. Blanks at the front of a text are kept and count in comparisons.
std::vector<std::string> stripTexts(const UnitViewController& unit)
{
    std::vector<std::string> texts;
    for (const auto& item : unit.stompAmpSelector()->items())
        texts.push_back(item->text);
    return texts;
}

TEST(UnitModelSwitch, AChosenModelDropsTheSlotsBindingsLoadsItsPanelAndLinksItsFirstKnob)
{
    Rig rig("pad");
    auto unit = rig.stomp(1);
    unit->selectStompAmp(kDelay);
    // Loading the first model leaves calls behind. Clearing them here lets the checks below read
    // the touch's own calls from index 0.
    rig.engine.calls.clear();
    ASSERT_NE(unit->activityIndicator(), nullptr) << ::testing::PrintToString(rig.log);
    // The touch shows the activity indicator at once but leaves the engine alone. The model is
    // loaded later, when the host's clock is advanced past the unit's delay.
    unit->selectorTouched(kChorus);
    EXPECT_FALSE(unit->activityIndicator()->isHidden());
    rig.host().advance(0.05);
    EXPECT_TRUE(rig.engine.callsNamed("selectInSection").empty()) << "before the unit's 0.1 s";
    // The two advances add up to 0.15 s, which is past the 0.1 s that the first one stops short
    // of.
    rig.host().advance(0.1);
    // The old model's MIDI associations have to go before the new model is selected. Just the
    // first two calls are compared, so whatever the panel's loading sends to the engine afterwards
    // is left open.
    const std::vector<std::string> expected = {"midiRemoveAssociationsForSection 1", "selectInSection 1 6"};
    ASSERT_GE(rig.engine.calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(rig.engine.calls.begin(), rig.engine.calls.begin() + 2), expected);
    EXPECT_EQ(unit->moduleViewController()->nibName(), "StompChorus");
    EXPECT_EQ(rig.main->getInstantLinkObject(), unit->moduleViewController()->knob(0));
    EXPECT_TRUE(unit->activityIndicator()->isHidden());
}

TEST(UnitModelSwitch, ThePopoverListsTheTitlesAndItsArrowFollowsTheOpenersHeight)
{
    Rig rig("pad");
    auto unit = rig.stomp(1);
    unit->selectStompAmp(kDelay);
    ASSERT_NE(unit->popoverOpener(), nullptr);
    EXPECT_EQ(unit->popoverOpener()->text(), "DELAY");
    unit->openPopoverSelector();
    ASSERT_NE(unit->popover(), nullptr);
    EXPECT_TRUE(unit->popover()->isPopoverVisible());
    EXPECT_EQ(unit->popover()->arrowDirection(), static_cast<unsigned>(Platform::UI::kPopoverArrowUp));
    // The opener shows the model in capitals while the popover's list has it as "Delay". The phone
    // strip's texts, checked further down, are in capitals too.
    EXPECT_EQ(unit->stompAmpSelector()->items().front()->text, "Delay");
    unit->selectorTouched(kChorus);
    rig.host().advance(0.5);
    EXPECT_FALSE(unit->popover()->isPopoverVisible());
    EXPECT_FALSE(unit->popoverOpener()->isSelected());

    // The arrow is worked out again at each opening from where the opener then stands: up at the
    // place its layout gives it, down once it has been moved to y = 301. Moving the frame while
    // the popover is closed is therefore enough.
    auto frame = unit->popoverOpener()->frame();
    frame.origin.y = 301;
    unit->popoverOpener()->setFrame(frame);
    unit->openPopoverSelector();
    EXPECT_EQ(unit->popover()->arrowDirection(), static_cast<unsigned>(Platform::UI::kPopoverArrowDown));
}

TEST(UnitModelSwitch, ATouchOnAPhoneStripItemWaitsForTheSelectorAndTheUnit)
{
    Rig rig("phone35", "tonewellfull");
    auto unit = rig.stomp(1);
    unit->selectStompAmp(kDelay);
    rig.engine.calls.clear();
    const auto& reverb = unit->stompAmpSelector()->items()[1]; // the list's second model, 14
    rig.host().tap(Rig::centreOf(*reverb->theButton), 0.01);
    // 0.15 s would be enough for the unit's own 0.1 s wait, so the missing call shows that the
    // strip's selector holds the touch back first. The selection arrives within the next 0.1 s.
    rig.host().advance(0.15);
    EXPECT_TRUE(rig.engine.callsNamed("selectInSection").empty());
    rig.host().advance(0.1);
    EXPECT_EQ(rig.engine.callsNamed("selectInSection"), std::vector<std::string>{"selectInSection 1 14"});
}

TEST(UnitModelSwitch, ABypassedSlotKeepsTheNewModelBypassed)
{
    Rig rig("phone35", "tonewellfull");
    auto unit = rig.stomp(1);
    unit->selectStompAmp(kDelay);
    // The bypass is planted in the engine before the new model is chosen. Afterwards three places
    // have to agree on 1: the new panel's switch, the mirror in the level strip and the engine's
    // parameter.
    rig.engine.lastBypass.insert(1);
    rig.choose(*unit, kChorus);
    const auto panel = unit->moduleViewController();
    EXPECT_FLOAT_EQ(panel->onOffSwitch()->value(), 1.0f);
    EXPECT_FLOAT_EQ(unit->levelAndBypass()->bypass()->value(), 1.0f);
    // The parameter is looked up by section and by the tag of the new panel's own switch, so the
    // check follows the panel and not a fixed parameter number.
    EXPECT_FLOAT_EQ(rig.parameter(1, panel->onOffSwitch()->tag()), 1.0f);
}

TEST(UnitModelSwitch, TheEmptySlotGreysOutTheLevelStripAndOtherStompsBringItBack)
{
    Rig rig("phone35", "tonewellfull");
    auto unit = rig.stomp(1);
    unit->selectStompAmp(kEmpty);
    const auto& strip = unit->levelAndBypass();
    EXPECT_FALSE(strip->level()->isEnabled());
    EXPECT_FLOAT_EQ(strip->level()->alpha(), 0.0f);
    EXPECT_FALSE(strip->bypass()->isEnabled());
    EXPECT_FLOAT_EQ(strip->display()->alpha(), 0.0f);
    // A real model must undo what the empty slot did to the strip. Without that, a slot once
    // emptied would keep its level and bypass controls disabled.
    unit->selectStompAmp(kDelay);
    EXPECT_TRUE(strip->level()->isEnabled());
    EXPECT_TRUE(strip->bypass()->isEnabled());
    EXPECT_FLOAT_EQ(strip->display()->alpha(), 1.0f);
}

// An empty slot plays nothing: its LED stays dark, whatever the engine's bypass row holds.
TEST(UnitModelSwitch, AnEmptySlotsLedStaysDarkOnEveryDevice)
{
    for (const char* device : {"phone35", "pad"}) {
        SCOPED_TRACE(device);
        Rig rig(device, std::string(device) == "pad" ? "tonewellpadfull" : "tonewellfull");
        auto unit = rig.stomp(1);
        unit->selectStompAmp(kEmpty);
        const auto& panel = unit->moduleViewController();
        ASSERT_TRUE(panel && panel->onOffSwitch());
        // Both values are tried because a LED that merely follows the bypass row would be dark for
        // one of them and pass by luck. The value goes straight into the engine's parameters, and
        // engineValuesToControls then brings it to the panel.
        for (const float bypass : {0.0f, 1.0f}) {
            rig.engine.parameters[{1, panel->onOffSwitch()->tag()}] = bypass;
            unit->engineValuesToControls();
            const auto& led = panel->onOffLed();
            // A panel that has no LED passes as well, since nothing on it can light up.
            EXPECT_TRUE(!led || led->isHidden()) << "bypass row at " << bypass;
        }
    }
}

// One slot, one model and the calls that selecting it must cause. An empty calls list means that
// neither of the two watched calls may appear.
struct LinkCase {
    const char* name;
    bool amp;
    int model;
    bool everConnected;
    std::vector<std::string> calls; // of the two, in order
};

class UnitFootControllerLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(UnitFootControllerLinks, OnlyRealStompsLinkAndRefreshTheTints)
{
    const LinkCase& c = GetParam();
    Rig rig("pad");
    rig.engine.stompdeckSeen = c.everConnected;
    // Both arms of the conditional need a common type, so the amp's pointer is converted to the
    // base class by hand.
    std::shared_ptr<UnitViewController> unit = c.amp ? std::shared_ptr<UnitViewController>(rig.amp()) : rig.stomp(2);
    rig.engine.calls.clear();
    unit->selectStompAmp(c.model);
    std::vector<std::string> seen;
    // The engine records other calls too. Keeping just these two lets the comparison check their
    // order and number without depending on the rest of the loading.
    for (const auto& call : rig.engine.calls)
        if (call == "autoLinkStompsToStompdeck" || call == "midiGuiAutomationsRefresh")
            seen.push_back(call);
    EXPECT_EQ(seen, c.calls);
}

// The names become part of the test names, so they must be unique and free of blanks. The last two
// cases have a board that was connected and still expect no calls, which shows that the kind of
// slot and model decides, not the board alone.
INSTANTIATE_TEST_SUITE_P(
    Links, UnitFootControllerLinks,
    testing::Values(
        LinkCase{"StompWithBoard", false, kDelay, true, {"autoLinkStompsToStompdeck", "midiGuiAutomationsRefresh"}},
        LinkCase{"StompNeverConnected", false, kDelay, false, {"midiGuiAutomationsRefresh"}},
        LinkCase{"EmptySlot", false, kEmpty, true, {}}, LinkCase{"Amp", true, 0, true, {}}),
    [](const testing::TestParamInfo<LinkCase>& generated) { return std::string(generated.param.name); });

TEST(UnitBypassMirror, TheAmpsMirrorIsOnOnlyWhenItsBypassIsExactlyOne)
{
    // The values on either side of 1 rule out a threshold: 0.99 gives 0, and so does 2.0, which a
    // test for "at least one half" or "not zero" would turn into 1.
    for (const auto& [value, mirrored] : {std::pair{1.0f, 1.0f}, std::pair{0.99f, 0.0f}, std::pair{2.0f, 0.0f}}) {
        SCOPED_TRACE(value);
        Rig rig("phone35", "tonewellfull");
        auto amp = rig.amp();
        // The key is section and parameter, and section 5 is the amp's. The value is set before
        // the model is selected, because the mirror is read straight after the selection with no
        // further refresh.
        rig.engine.parameters[{5, 11}] = value;
        amp->selectStompAmp(0);
        EXPECT_FLOAT_EQ(amp->levelAndBypass()->bypass()->value(), mirrored);
    }
}

TEST(UnitPhoneStrip, TheStripWrapsBothWaysAndAShortListStaysPut)
{
    Rig rig("phone35", "tonewellfull");
    auto unit = rig.stomp(2);
    // The last position still leaves three items from there to the end. With 20 visible items it
    // would be 17, followed by 18 and 19.
    const int last = static_cast<int>(unit->stompAmpSelector()->visibleItems().size()) - 3;
    ASSERT_EQ(unit->stompScrollButtonUnitPos(), 0);
    unit->scrollerGoLeft();
    EXPECT_EQ(unit->stompScrollButtonUnitPos(), last);
    const float x =
        unit->stompAmpSelector()->visibleItems()[static_cast<std::size_t>(last)]->theButton->frame().origin.x;
    // The position changes at once, but the scroll view gets there over time. The offset is
    // compared after a second of host time, with the left edge of the item at that position.
    rig.host().advance(1.0);
    EXPECT_FLOAT_EQ(unit->stompSelectorScroll()->contentOffset().x, x);
    unit->scrollerGoRight();
    EXPECT_EQ(unit->stompScrollButtonUnitPos(), 0);

    // For two items the last position would come out as 2 - 3 = -1. A list this short has nowhere
    // to scroll, so its position has to stay at 0.
    Rig dravelRig("phone35", "tonewellveshuvaskeldfull");
    auto amp = dravelRig.amp(); // two amps
    amp->scrollerGoLeft();
    amp->scrollerGoRight();
    EXPECT_EQ(amp->stompScrollButtonUnitPos(), 0);
}

TEST(UnitPhoneStrip, ItemsAreTheStretchedGenericButtonsOneApart)
{
    Rig rig("phone35", "tonewellfull");
    auto unit = rig.stomp(1);
    const auto& items = unit->stompAmpSelector()->items();
    ASSERT_GE(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0]->releasedImage.size().width, 104);
    EXPECT_FLOAT_EQ(items[0]->releasedImage.size().height, 29);
    EXPECT_FLOAT_EQ(items[0]->releasedImage.capInsets().left, 25);
    EXPECT_FLOAT_EQ(items[0]->pressedImage.capInsets().right, 25);
    // The first item is 104 wide and a gap of 1 follows, so the second starts at 105.
    EXPECT_FLOAT_EQ(items[1]->theButton->frame().origin.x, 105);
}

// What a section's strip must show: head is compared from the front, tail from the back, and run
// must appear unbroken at some place. An empty list makes its own check pass, so a case fills in
// just what matters to it.
struct ListCase {
    const char* name;
    const char* edition;
    const char* device;
    int section;
    std::vector<std::string> head, tail;
    std::vector<std::string> absent, run; // run: found together somewhere
};

class UnitEditionLists : public testing::TestWithParam<ListCase> {};

TEST_P(UnitEditionLists, ShowTheEditionsModelsInOrder)
{
    const ListCase& c = GetParam();
    Rig rig(c.device, c.edition);
    std::shared_ptr<UnitViewController> unit =
        c.section == 5 ? std::shared_ptr<UnitViewController>(rig.amp()) : rig.stomp(c.section);
    const auto texts = stripTexts(*unit);
    // std::equal reads as many texts as head or tail holds, so a shorter strip would be read past
    // its end. The assertion stops the test before that.
    ASSERT_GE(texts.size(), std::max(c.head.size(), c.tail.size()));
    EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), texts.begin()));
    // Both sides are walked backwards, which lines up the last entries. The tail can so be written
    // in reading order.
    EXPECT_TRUE(std::equal(c.tail.rbegin(), c.tail.rend(), texts.rbegin()));
    EXPECT_NE(std::search(texts.begin(), texts.end(), c.run.begin(), c.run.end()), texts.end());
    // Whole texts are compared, so "   GRISTER" with its leading blanks does not count as
    // "GRISTER". StandardPhoneLogoNames relies on this: it wants the padded name in run and the
    // bare one absent.
    for (const auto& name : c.absent)
        EXPECT_EQ(std::count(texts.begin(), texts.end(), name), 0) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, UnitEditionLists,
    testing::Values(
        ListCase{
            "BrekkaAmps", "tonewellbrekkafull", "phone35", 5, {"C.MERE 50", "MH30", "W. DREAD"}, {"MH200"}, {}, {}},
        ListCase{"StandardFirstSlot",
                 "tonewellpadfull",
                 "phone35",
                 1,
                 {"DELAY", "REVERB"},
                 {"T-PIKE DRIVE", "THE RATTLER", "CHOIR", "DOUBLE", "DE-ESSER", "MORPH", "PITCH FIX", "WHARMONATOR",
                  "EMPTY"},
                 {},
                 {}},
        ListCase{"StandardSecondSlot",
                 "tonewellpadfull",
                 "phone35",
                 2,
                 {"DELAY"},
                 {"THE RATTLER", "EMPTY"},
                 {"CHOIR", "DOUBLE", "DE-ESSER", "MORPH", "PITCH FIX", "WHARMONATOR"},
                 {}},
        ListCase{"DravelStomps",
                 "tonewelldravelfull",
                 "phone35",
                 1,
                 {"NOISE FILTER", "GRISTER", "OVERDRIVE", "TAPE ECHO", "PHASER", "COMPRESSOR", "EMPTY"},
                 {},
                 {},
                 {}},
        ListCase{"StandardPhoneLogoNames",
                 "tonewellfull",
                 "phone35",
                 2,
                 {},
                 {"EMPTY"},
                 {"GRISTER", "TAPE ECHO"},
                 {"   GRISTER", "   OVERDRIVE", "    TAPE ECHO", "   PHASER", "  COMP", "GATE"}}),
    [](const testing::TestParamInfo<ListCase>& generated) { return std::string(generated.param.name); });

TEST(UnitEditionLists, TheStandardPhoneEditionsDrawTheFirmsLogoOnItsFiveItems)
{
    Rig rig("phone35", "tonewellfull");
    Rig plainRig("phone35", "tonewelldravelfull");
    auto unit = rig.stomp(2);
    auto plain = plainRig.stomp(2);
    // The sorted list and the selector's items run in parallel, so a model's index in the one
    // finds its picture in the other. Model 17 has to be in the list, or the index would point
    // past the items.
    const auto list = unit->stompAmpSortedList();
    const auto logo = RigScreens::imageNamed("DravelLogoOff");
    ASSERT_FALSE(logo.isNull());
    const int grister = static_cast<int>(std::find(list.begin(), list.end(), 17) - list.begin());
    // The item at position 0 is the counter-check: it carries no logo, so the pixel comparison has
    // to find differences there. A comparison that found none anywhere would fail.
    const int delay = 0;
    const auto& items = unit->stompAmpSelector()->items();
    // Opaque logo pixels against the item's picture where the logo goes, at (7, 6).
    const auto mismatches = [&logo](const Platform::UI::Image& item) {
        const float scale = item.scale();
        int differing = 0;
        for (int y = 0; y < logo.pixelHeight(); ++y)
            for (int x = 0; x < logo.pixelWidth(); ++x) {
                const auto want = logo.pixelAt(x, y);
                // Pixels that are partly transparent would be mixed with the button under them and
                // differ from the logo's own colour, so they are left out.
                if (want.a != 255)
                    continue;
                // The logo's place is given in points and the pictures are read in pixels. At
                // scale 2, for example, (7, 6) becomes pixel (14, 12).
                const auto got = item.pixelAt(static_cast<int>(7 * scale) + x, static_cast<int>(6 * scale) + y);
                differing += got.r != want.r || got.g != want.g || got.b != want.b;
            }
        return differing;
    };
    // Logo and item are compared pixel for pixel, which works only if both have the same scale.
    ASSERT_EQ(logo.scale(), items[0]->releasedImage.scale());
    EXPECT_EQ(mismatches(items[static_cast<std::size_t>(grister)]->releasedImage), 0);
    EXPECT_GT(mismatches(items[static_cast<std::size_t>(delay)]->releasedImage), 0);
    for (int model = 17; model <= 21; ++model) {
        EXPECT_TRUE(unit->itemRequiresDravelLogo(model));
        EXPECT_FALSE(plain->itemRequiresDravelLogo(model));
    }
}

TEST(UnitBadModels, AStompWithoutAPanelShowsTheEmptySlotAndTheAmpKeepsItsPanel)
{
    for (const int model : {45, 99, -1}) {
        SCOPED_TRACE(model);
        Rig rig("pad");
        auto stomp = rig.stomp(1);
        stomp->selectStompAmp(kDelay);
        // Loading the good model may have written to the log. Clearing it makes the single line
        // expected below belong to the bad model.
        rig.log.clear();
        stomp->selectStompAmp(model);
        ASSERT_NE(stomp->moduleViewController(), nullptr);
        EXPECT_EQ(stomp->moduleViewController()->nibName(), "StompEmpty");
        EXPECT_EQ(rig.log.size(), 1u);

        auto amp = rig.amp();
        amp->selectStompAmp(1);
        // Keeping the panel from before lets the last check compare pointers: the same panel must
        // stay in place, not a new one of the same kind.
        const auto before = amp->moduleViewController();
        // For the amp the bad number comes from the engine's side: it is set as section 5's
        // selection, and engineStompAmpToControl then makes the unit follow it.
        rig.engine.selected[5] = model;
        amp->engineStompAmpToControl();
        EXPECT_EQ(amp->moduleViewController(), before);
    }
}

// A panel that differs from its base just in naming a layout that does not exist, so the failing
// step is the loading of the layout and not the creation of the class.
class MissingLayoutPanel : public StompAmpModule {
public:
    std::string moduleNibName() const override { return "NoSuchPanel"; }
};

TEST(UnitBadModels, AModelWhoseLayoutIsMissingGetsAnEmptyPanelAndOneErrorLine)
{
    Rig rig("pad");
    // The vocal morph's panel is no catalogue panel: a stand-in without a layout takes its place,
    // and the morph's own class comes back for the tests that run after this one.
    struct RestoreMorph {
        // The work sits in a destructor because a failed ASSERT returns from the test at once. A
        // plain call at the end would be skipped then, and later tests would get the wrong panel.
        ~RestoreMorph() { Platform::UI::ClassRegistry::shared().addClass<StompMorph>("StompMorph", "StompPanel"); }
    } restore;
    Platform::UI::ClassRegistry::shared().addClass<MissingLayoutPanel>("StompMorph", "StompAmpModule");
    auto stomp = rig.stomp(1);
    rig.log.clear();
    // Model 26 is the one whose panel class is looked up as "StompMorph", so this selection builds
    // the class registered above. The panel must still count as loaded, with no knobs or buttons
    // on it.
    stomp->selectStompAmp(26);
    const auto panel = stomp->moduleViewController();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->nibName(), "NoSuchPanel");
    EXPECT_TRUE(panel->isViewLoaded());
    EXPECT_TRUE(panel->knobs().empty());
    EXPECT_TRUE(panel->buttons().empty());
    EXPECT_EQ(rig.log.size(), 1u);
}

} // namespace

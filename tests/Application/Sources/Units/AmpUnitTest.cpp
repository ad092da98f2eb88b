// The amp slot: its cabinet and microphone, the tablet's open-front amp, the trims and the
// phone's level strip on a 4-inch screen; and the knob road through the program's engine.

#include "RigFixture.h"

#include "Application/Sources/Amps/AmpBase.h"
#include "Application/Sources/AppEngine/AppEngineFixture.h"
#include "Application/Sources/Units/AmpTrimViewController.h"
#include "Application/Sources/Units/CabViewController.h"
#include "Application/Sources/Units/RigModelTables.h"
#include "Application/Sources/Catalogue/Rows/MarshallJCM800Rows.h"
#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Units/UnitSelectorButton.h"
#include "Dorvek/FX/TWMO/MarshallJCM800/TWMO_MarshallJCM800_Module.h"
#include "art/PanelChecks.h"

namespace {

using RigTest::Rig;

// These are the keys of the fake engine's parameter map, section first and then the parameter
// within it.
constexpr int kAmpSection = 5, kCabinet = 12, kMic = 13;

// The picture an image view shows, by its pixels against a named image.
bool shows(const Platform::UI::ImageView& view, const std::string& name)
{
    // The check compares the sizes and two sample pixels, red at the centre and green a third of
    // the way in, not the whole picture. Pictures told apart with it must differ in one of these.
    const auto expected = RigScreens::imageNamed(name);
    const auto& shown = view.image();
    // The null checks come first, so a missing picture counts as not shown, even when the expected
    // one is missing too.
    return !expected.isNull() && !shown.isNull() && shown.pixelWidth() == expected.pixelWidth() &&
           shown.pixelHeight() == expected.pixelHeight() &&
           shown.pixelAt(shown.pixelWidth() / 2, shown.pixelHeight() / 2).r ==
               expected.pixelAt(expected.pixelWidth() / 2, expected.pixelHeight() / 2).r &&
           shown.pixelAt(shown.pixelWidth() / 3, shown.pixelHeight() / 3).g ==
               expected.pixelAt(expected.pixelWidth() / 3, expected.pixelHeight() / 3).g;
}

TEST(CabinetChoice, ChoosingACabinetWritesItsIndexAndShowsItsPicture)
{
    Rig rig("pad");
    auto amp = rig.amp();
    amp->selectStompAmp(0);
    const auto& cab = amp->cabViewController();
    // The selector's position 9 is also cabinet 9 in this edition, so the engine gets the number
    // unchanged. In editions that offer fewer cabinets the two differ.
    cab->cabSelectorTouched(9);
    EXPECT_FLOAT_EQ(rig.parameter(kAmpSection, kCabinet), 9.0f);
    EXPECT_TRUE(shows(*amp->cabIcon(), "2x12CabIconA.png"));
    // Setting the selection alone leaves the opener's text as it was; the adjusting call below
    // brings it into line with position 2.
    cab->cabSelector()->setSelected(2);
    cab->adjustCabSelectorButtonImages();
    EXPECT_EQ(cab->cabPopoverOpener()->text(), "4x12\u201dA");
}

TEST(CabinetChoice, ACabinetTheEditionDoesNotOfferShowsItsOwnPictureAndSelectsNothing)
{
    Rig rig("pad", "tonewelldravelpadfull");
    auto amp = rig.amp();
    const auto& cab = amp->cabViewController();
    for (const auto& [cabinet, picture] : {std::pair{21, "4x12CabIconXXL.png"}, std::pair{3, "4x12CabIconB.png"}}) {
        // The value goes straight into the fake engine, as a loaded sound might carry it, and
        // engineValuesToControls then pulls it into the unit.
        rig.engine.parameters[{kAmpSection, kCabinet}] = static_cast<float>(cabinet);
        cab->engineValuesToControls();
        EXPECT_TRUE(shows(*amp->cabIcon(), picture)) << cabinet;
        // The edition's own cabinets take positions 0 to 4, so a position below or above that
        // range marks none of them as chosen.
        const int position = cab->cabSelector()->selected();
        EXPECT_TRUE(position < 0 || position >= 5) << "no offered cabinet is selected";
        EXPECT_EQ(cab->cabPopoverOpener()->text(), "") << "the opener keeps its text";
    }
    // Cabinet 40 has no picture at all, and the icon must then be emptied instead of keeping the
    // last cabinet's picture.
    rig.engine.parameters[{kAmpSection, kCabinet}] = 40;
    cab->engineValuesToControls();
    EXPECT_TRUE(amp->cabIcon()->image().isNull());
}

TEST(CabinetChoice, TappingThePictureStepsToTheNextCabinetAndAOneCabinetEditionStays)
{
    Rig rig("phone35", "tonewellfull");
    auto amp = rig.amp();
    amp->selectStompAmp(0);
    const auto& cab = amp->cabViewController();
    // Starting from cabinet 4 gives the tap a definite result, 4 + 1 = 5.
    rig.engine.parameters[{kAmpSection, kCabinet}] = 4;
    cab->engineValuesToControls();
    // On a phone the picture is off screen until the cabinet page shows. The page is turned
    // without animation so that the tap's point is right at once.
    amp->showPhonePage(AmpViewController::PhonePage::Cabinet, false);
    rig.host().tap(Rig::centreOf(*amp->cabIcon()));
    EXPECT_FLOAT_EQ(rig.parameter(kAmpSection, kCabinet), 5.0f);

    Rig single("phone35", "tonewellcorvanefull");
    auto corvane = single.amp();
    const auto& only = corvane->cabViewController();
    // The offset is noted before the tap and both scroll steps, because with a single cabinet none
    // of them may move the strip.
    const auto offset = only->cabSelectorScrollView()->contentOffset();
    only->handleCabIconTap();
    only->scrollerGoLeft();
    only->scrollerGoRight();
    // A scroll may be animated, so the clock runs on for a second before the offset is compared;
    // otherwise a move that had just begun could be missed.
    single.host().advance(1.0);
    EXPECT_FLOAT_EQ(single.parameter(kAmpSection, kCabinet), 10.0f);
    EXPECT_EQ(only->cabSelectorScrollView()->contentOffset().x, offset.x);
}

// On a tablet the openers stand in the unit under the panel, each named: a tap on the
// cabinet's opens the list, an item tapped there is written and named on the opener, and a
// tap on the microphone's picture renames the microphone's opener. The Brekka edition, which
// shows no pictures, still names and lists its cabinet.
TEST(CabinetChoice, OnATabletTheOpenersNameTheCabinetAndMicrophoneAndOpenTheirLists)
{
    for (const char* edition : {"tonewellpadfull", "tonewellbrekkapadfull"}) {
        SCOPED_TRACE(edition);
        Rig rig("pad", edition);
        auto amp = rig.amp();
        // The editions offer different amps, so the first one in the product's own list is used
        // instead of a fixed number.
        amp->selectStompAmp(RigModels::ampList(rig.product->productClass()).front());
        rig.host().advance(0.2);
        const auto& cab = amp->cabViewController();
        // The remapper turns a position in the list into the engine's cabinet number. Starting at
        // the first offered cabinet makes the second item, tapped below, a real change.
        rig.engine.parameters[{kAmpSection, kCabinet}] = static_cast<float>(cab->cabSelectorRemapper().front());
        cab->engineValuesToControls();
        for (const auto& opener : {cab->cabPopoverOpener(), cab->micPopoverOpener()}) {
            const auto shown = opener->convertRectTo(opener->bounds(), amp->view().get());
            // A rectangle that equals its own intersection with the unit's bounds lies wholly
            // inside them, so any part that is cut off fails here.
            EXPECT_EQ(shown.intersection(amp->view()->bounds()), shown) << opener->text() << " is cut by the unit";
            EXPECT_FALSE(opener->text().empty());
        }
        // The list is only in a window while it is open, so window() tells an open list from a
        // closed one, here and after the choice.
        rig.host().tap(Rig::centreOf(*cab->cabPopoverOpener()));
        ASSERT_NE(cab->cabSelector()->window(), nullptr) << "the list opens";
        const auto& items = cab->cabSelector()->visibleItems();
        ASSERT_GE(items.size(), 2u);
        rig.host().tap(Rig::centreOf(*items[1]->theButton));
        rig.host().advance(0.5);
        // The tapped position 1 has to be looked up in the remapper, because the engine stores the
        // cabinet's number and not its place in the list.
        const int chosen = cab->cabSelectorRemapper()[1];
        EXPECT_FLOAT_EQ(rig.parameter(kAmpSection, kCabinet), static_cast<float>(chosen));
        EXPECT_EQ(cab->cabPopoverOpener()->text(), cab->cabsObjectButtonNames()[1]);
        EXPECT_EQ(cab->cabSelector()->window(), nullptr) << "the list closes";
        // The rest needs the microphone's picture to tap, and an edition that hides its pictures
        // has none.
        if (amp->micIcon()->isHidden())
            continue;
        const std::string before = cab->micPopoverOpener()->text();
        rig.host().tap(Rig::centreOf(*amp->micIcon()));
        EXPECT_NE(cab->micPopoverOpener()->text(), before);
    }
}

TEST(MicrophoneChoice, ATapTogglesTheMicrophoneAValueOfTwoKeepsThePicturesAndADragWritesNothing)
{
    Rig rig("pad");
    auto amp = rig.amp();
    const auto& cab = amp->cabViewController();
    // The microphone starts at 0, so the first tap writes 1 and the second goes back to 0. Picture
    // and opener change together each time: Mic1 with "87", Mic3 with "57".
    cab->handleMicTap();
    EXPECT_FLOAT_EQ(rig.parameter(kAmpSection, kMic), 1.0f);
    EXPECT_TRUE(shows(*amp->micIcon(), "Mic1.png"));
    EXPECT_EQ(cab->micPopoverOpener()->text(), "87");
    cab->handleMicTap();
    EXPECT_FLOAT_EQ(rig.parameter(kAmpSection, kMic), 0.0f);
    EXPECT_TRUE(shows(*amp->micIcon(), "Mic3.png"));
    EXPECT_EQ(cab->micPopoverOpener()->text(), "57");

    // With 2 the picture stays as the last tap left it, Mic3, while the opener reads "87" as it
    // does for 1.
    rig.engine.parameters[{kAmpSection, kMic}] = 2;
    cab->engineValuesToControls();
    EXPECT_TRUE(shows(*amp->micIcon(), "Mic3.png"));
    EXPECT_EQ(cab->micPopoverOpener()->text(), "87");

    // The call log is emptied here so that it shows just what the drag does, which must be
    // nothing.
    rig.engine.calls.clear();
    const auto centre = cab->micImageView()->center();
    cab->handleMicDrag(Platform::UI::GestureState::Began, {});
    // The drag's offset counts from where the picture stood when the gesture began, so the centre
    // moves by exactly 12 and −5.
    cab->handleMicDrag(Platform::UI::GestureState::Changed, {12, -5});
    EXPECT_FLOAT_EQ(cab->micImageView()->center().x, centre.x + 12);
    EXPECT_FLOAT_EQ(cab->micImageView()->center().y, centre.y - 5);
    EXPECT_TRUE(rig.engine.calls.empty());
}

// On a phone the pictures stand on the cabinet page, there where they would stand on the
// unit; a tablet has room for them beside the panel.
TEST(AmpUnitLayout, TheCabinetPictureSitsWhereEachScreenPutsIt)
{
    // The tall phone has the picture 88 points lower than the smaller one, 196 + 88 = 284, at the
    // same size. The tablet has its own place and a flatter frame.
    for (const auto& [device, frame] : {std::pair{"phone35", Platform::UI::Rect{24, 196, 120, 128}},
                                        std::pair{"phone", Platform::UI::Rect{24, 284, 120, 128}},
                                        std::pair{"pad", Platform::UI::Rect{739, 220, 120, 95}}}) {
        SCOPED_TRACE(device);
        const bool pad = std::string(device) == "pad";
        Rig rig(device, pad ? "tonewellpadfull" : "tonewellfull");
        auto amp = rig.amp();
        // Only the phones have the scrolling pair of pages; on a tablet the pointer is null, so
        // code that uses the pages must check it.
        EXPECT_EQ(amp->ampCabScrollView() == nullptr, pad);
        amp->showPhonePage(AmpViewController::PhonePage::Cabinet, false);
        // The frame is converted into the unit's coordinates after the page has turned, so the
        // page's scroll offset is already part of the numbers compared.
        const auto shown = amp->cabIcon()->convertRectTo(amp->cabIcon()->bounds(), amp->view().get());
        EXPECT_EQ(shown.origin.x, frame.origin.x);
        EXPECT_EQ(shown.origin.y, frame.origin.y);
        EXPECT_EQ(shown.size.width, frame.size.width);
        EXPECT_EQ(shown.size.height, frame.size.height);
    }
}

// Whether a tap at the point reaches the view (or a view inside it).
bool reaches(Rig& rig, Platform::UI::Point at, const Platform::UI::View& view)
{
    // The hit test gives the view that would take the touch. A child of the wanted view counts as
    // well, since a control may be built of several views.
    const auto hit = rig.host().window().hitTest(at);
    return hit && (hit.get() == &view || hit->isDescendantOf(&view));
}

// Every control of every amp panel is the first thing under its centre on both phones: no
// picture, container or strip of the cabinet lies over it.
TEST(AmpUnitLayout, OnAPhoneEveryControlOfEveryAmpPanelTakesItsOwnTap)
{
    for (const char* device : {"phone35", "phone"}) {
        // One rig serves all the amps in turn, so a view left behind by an earlier panel that
        // covered a later one's control would be found too.
        Rig rig(device, "tonewellfull");
        auto amp = rig.amp();
        for (int model = 0; model <= 25; ++model) {
            SCOPED_TRACE(std::string(device) + " amp " + std::to_string(model));
            amp->selectStompAmp(model);
            const auto& panel = amp->moduleViewController();
            ASSERT_NE(panel, nullptr);
            // Knobs, buttons and sliders have different types and are gathered as plain views, so
            // that one loop can check them all.
            std::vector<std::shared_ptr<Platform::UI::View>> controls(panel->knobs().begin(), panel->knobs().end());
            controls.insert(controls.end(), panel->buttons().begin(), panel->buttons().end());
            controls.insert(controls.end(), panel->sliders().begin(), panel->sliders().end());
            ASSERT_NE(panel->bypassSwitch(), nullptr) << "every amp has its power switch";
            for (const auto& control : controls) {
                if (control->isHidden()) // a control the amp's mode puts away takes no taps
                    continue;
                // The centre is worked out anew for each control in the coordinates of the window,
                // which is what the hit test expects.
                const auto centre = Rig::centreOf(*control);
                EXPECT_TRUE(reaches(rig, centre, *control))
                    << control->className() << " tag " << control->tag() << " at " << centre.x << ", " << centre.y;
            }
        }
    }
}

// The pictures take their taps on the cabinet page, a drag on the panel's face or a cabinet
// from the strip turns to it, the panel's thumb going along, a new amp turns back, and a
// knob keeps its drag however it moves.
TEST(AmpUnitLayout, OnAPhoneThePicturesTakeTheirTapsOnThePageBesideThePanel)
{
    for (const char* device : {"phone35", "phone"}) {
        SCOPED_TRACE(device);
        Rig rig(device, "tonewellfull");
        auto amp = rig.amp();
        amp->selectStompAmp(0);
        const auto& pages = amp->ampCabScrollView();
        ASSERT_NE(pages, nullptr);
        EXPECT_FALSE(reaches(rig, Rig::centreOf(*amp->cabIcon()), *amp->cabIcon())) << "off screen on the amp page";

        const auto knob = amp->moduleViewController()->knob(0);
        const float before = knob->value();
        // The drag goes further sideways than up, 60 against 40 points, which is just the movement
        // that could turn the page if the scroll view took it from the knob.
        rig.host().drag(Rig::centreOf(*knob), Rig::centreOf(*knob, -60, -40));
        EXPECT_NE(knob->value(), before) << "the knob turned";
        EXPECT_EQ(pages->contentOffset().x, 0.0f) << "the page stayed";

        const auto face = Rig::centreOf(*amp->moduleViewController()->view(), 0, 120);
        // The swipe begins 120 points below the middle of the panel and goes 150 points to the
        // left; the second that follows lets the page come to rest before its offset is read.
        rig.host().drag(face, {face.x - 150, face.y}, 0.3);
        rig.host().advance(1.0);
        EXPECT_EQ(pages->contentOffset().x, pages->frame().width()) << "the cabinet page shows";
        // The thumb belongs to AmpBase, not to the general panel type, so the panel is cast first.
        // At the cabinet page its right edge must touch the end of its track.
        const auto thumb = std::dynamic_pointer_cast<AmpBase>(amp->moduleViewController())->knobsThumb();
        EXPECT_FLOAT_EQ(thumb->frame().maxX(), thumb->superview()->bounds().width()) << "the thumb went along";

        // Both values are set beforehand so that the taps have known results: cabinet 4 steps to
        // 5, and microphone 0 turns to 1.
        rig.engine.parameters[{kAmpSection, kCabinet}] = 4;
        rig.engine.parameters[{kAmpSection, kMic}] = 0;
        amp->engineValuesToControls();
        // Asserting that the picture is reachable first makes a covered picture fail here, and not
        // as a puzzling wrong parameter after the tap.
        ASSERT_TRUE(reaches(rig, Rig::centreOf(*amp->cabIcon()), *amp->cabIcon()));
        rig.host().tap(Rig::centreOf(*amp->cabIcon()));
        EXPECT_FLOAT_EQ(rig.parameter(kAmpSection, kCabinet), 5.0f);
        ASSERT_TRUE(reaches(rig, Rig::centreOf(*amp->micIcon()), *amp->micIcon()));
        rig.host().tap(Rig::centreOf(*amp->micIcon()));
        EXPECT_FLOAT_EQ(rig.parameter(kAmpSection, kMic), 1.0f);

        // The pages still stand at the cabinet, so an offset of 0 afterwards shows that choosing
        // an amp really turned them back.
        rig.choose(*amp, 1);
        EXPECT_EQ(pages->contentOffset().x, 0.0f) << "a new amp shows its panel";
        // This call also runs the selector's action, as a touch on the strip would; that action
        // writes the cabinet and turns the page.
        amp->cabViewController()->cabSelector()->setSelectedWithAction(2);
        rig.host().advance(1.0);
        EXPECT_FLOAT_EQ(rig.parameter(kAmpSection, kCabinet), 2.0f);
        EXPECT_EQ(pages->contentOffset().x, pages->frame().width()) << "a cabinet from the strip shows its picture";
    }
    Rig artist("phone35", "tonewellcorvanefull");
    auto amp = artist.amp();
    amp->selectStompAmp(10);
    EXPECT_FALSE(amp->ampCabScrollView()->isScrollEnabled()) << "no pictures, no cabinet page";
}

TEST(AmpUnitLayout, TheOpenFrontAmpHidesTheAmpBackgroundAndStopsClippingOnATablet)
{
    Rig rig("pad");
    auto amp = rig.amp();
    // Amp 23 is the open-front one. The unit, its container and the panel are nested, and clipping
    // in any one of them would cut what reaches outside, so all three must let go.
    amp->selectStompAmp(23);
    EXPECT_TRUE(rig.main->background->isHidden());
    EXPECT_FALSE(amp->view()->clipsToBounds());
    EXPECT_FALSE(amp->stompContainerView()->clipsToBounds());
    EXPECT_FALSE(amp->moduleViewController()->view()->clipsToBounds());
    // Choosing an ordinary amp has to undo this, or the background would stay hidden and later
    // panels would draw past their edges.
    amp->selectStompAmp(1);
    EXPECT_FALSE(rig.main->background->isHidden());
    EXPECT_TRUE(amp->view()->clipsToBounds());
    EXPECT_TRUE(amp->stompContainerView()->clipsToBounds());
    EXPECT_EQ(amp->moduleViewController()->nibName(), "iPad_AmpVox");
}

TEST(AmpTrims, ASliderAtItsLowestWritesMinusSixtyAndShowsOneDecimal)
{
    Rig rig("pad");
    auto trims = std::make_shared<AmpTrimViewController>();
    // The view is asked for before the sliders are used, because the controls come into being with
    // it.
    trims->view();
    for (int trim = 0; trim < AmpTrimViewController::kTrims; ++trim) {
        trims->slider(trim)->setValue(-60);
        // Setting the value does not report a movement, so the handler is called by hand to write
        // the trim to the engine and refresh its label.
        trims->sliderMoved(trims->slider(trim).get());
        EXPECT_FLOAT_EQ(rig.trim(kAmpSection, trim), -60.0f);
        EXPECT_EQ(trims->label(trim)->text(), "-60.0");
    }
    // Here the value travels the other way, from the engine to the label. 2.25 lies exactly
    // between two tenths and is shown with the even one, 2.2.
    rig.engine.trims[{kAmpSection, 1}] = 2.25f;
    trims->updateValues();
    EXPECT_EQ(trims->label(1)->text(), "2.2");
}

TEST(LevelStrip, OnAFourInchScreenTheLevelIsLowerAndTallerOverItsOwnPicture)
{
    Rig small("phone35", "tonewellfull");
    Rig tall("phone", "tonewellfull");
    // The same section is opened on both phones, so any difference between the two strips comes
    // from the screen alone.
    auto shortUnit = small.stomp(1);
    auto tallUnit = tall.stomp(1);
    const auto before = shortUnit->levelAndBypass()->level()->frame();
    const auto after = tallUnit->levelAndBypass()->level()->frame();
    EXPECT_FLOAT_EQ(after.origin.y, before.origin.y + 10);
    // The extra 88 points are the difference in height between the two screens, 568 − 480.
    EXPECT_FLOAT_EQ(after.size.height, before.size.height + 88);
    // A level with a single film frame would look the same at every value, so the taller one needs
    // its own strip of frames.
    EXPECT_GT(tallUnit->levelAndBypass()->level()->filmCount(), 1) << "the taller level still moves";
    EXPECT_TRUE(shows(*tallUnit->levelAndBypass()->background(), "LevelMeterOff4Inch.png"));
    // On either screen the value text and the bypass stay clear of the level, inside the strip.
    for (const auto& unit : {shortUnit, tallUnit}) {
        auto& levelStrip = *unit->levelAndBypass();
        const Platform::UI::Rect whole = levelStrip.view()->bounds();
        for (const auto& [what, view] :
             {std::pair<const char*, Platform::UI::View*>{"the value text", levelStrip.display().get()},
              {"the bypass", levelStrip.bypass().get()}}) {
            ASSERT_NE(view, nullptr) << what;
            // Text or bypass under the level would be hidden or lose its taps, and the
            // intersection check that follows keeps both from sticking out of the strip.
            EXPECT_FALSE(view->frame().intersects(levelStrip.level()->frame())) << what << " is under the level";
            EXPECT_EQ(view->frame().intersection(whole), view->frame()) << what << " is outside the strip";
        }
    }

    // A marker text shows whether updateDisplay touches the label: without a linked parameter it
    // must leave the text alone and not blank it.
    const auto& strip = shortUnit->levelAndBypass();
    strip->display()->setText("kept");
    strip->updateDisplay();
    EXPECT_EQ(strip->display()->text(), "kept") << "no link: nothing changes";
}

// The knob road through the program's engine on the null device: the knob's position
// reaches the model's parameter and the text shown is the engine's own.
class RigRealEngineTest : public AppEngineTest {};

TEST_F(RigRealEngineTest, AKnobTurnReachesTheEngineAndShowsItsDisplayText)
{
    KelvoAppEngine& real = Start();
    Rig rig("pad");
    // The program's engine is shared only after the rig has been built, since the rig brings a
    // fake engine of its own, and that one is put back at the end.
    IKelvoAppEngine::setShared(&real);
    auto unit = rig.stomp(1);
    unit->selectStompAmp(0);
    EXPECT_EQ(real.getEffectSelectedInSection(1), 0);
    const auto knob = unit->moduleViewController()->knob(1);
    const auto from = Rig::centreOf(*knob);
    rig.host().drag(from, Rig::centreOf(*knob, 0, -40));
    // The drag goes 40 points up, which raises the knob. Asserting a value above 0 keeps the
    // comparison below from passing with both sides still at 0.
    ASSERT_GT(knob->value(), 0.0f);
    EXPECT_NEAR(real.getParameter(1, 1), knob->value(), 1e-5f);
    ASSERT_FALSE(rig.main->instantValues.empty());
    // The box must show the text made by the engine, so it is compared with the engine's own name
    // and display for the same row.
    EXPECT_EQ(rig.main->instantValues.back(), real.rowNameAndDisplay({1, 1}));
    // The shared pointer goes back to the rig's engine before the test ends, so that the rig is
    // not torn down with another engine in its place.
    IKelvoAppEngine::setShared(&rig.engine);
}

// Every knob and slider every panel shows names itself in the instant-value box, as a player
// reads the name, before the engine's value text: a bare number says nothing of what moved.
TEST_F(RigRealEngineTest, EveryControlOfEveryPanelShowsItsNameWithItsValue)
{
    KelvoAppEngine& real = Start();
    Rig rig("pad");
    IKelvoAppEngine::setShared(&real);
    // A unit together with the number of models to step through in it.
    struct Kind {
        std::shared_ptr<UnitViewController> unit;
        int models;
    };
    // One amp unit and one stomp section are enough to show every panel of both kinds, as each
    // model is selected in turn.
    for (const auto& [unit, models] :
         {Kind{rig.amp(), RigModels::kAmpCount}, Kind{rig.stomp(1), RigModels::kStompCount}}) {
        for (int model = 0; model < models; ++model) {
            unit->selectStompAmp(model);
            const auto panel = unit->moduleViewController();
            ASSERT_NE(panel, nullptr);
            SCOPED_TRACE(panel->className() + " of section " + std::to_string(unit->engineSection()));
            // Knobs and sliders share the button base class, so they can go through the same
            // checks in one list.
            std::vector<std::shared_ptr<UXButton>> controls(panel->knobs().begin(), panel->knobs().end());
            controls.insert(controls.end(), panel->sliders().begin(), panel->sliders().end());
            for (const auto& control : controls) {
                // Empty places and controls that the current model hides are skipped, since a
                // player cannot move them.
                if (!control || control->isHidden())
                    continue;
                // A control's tag is the number of its row in the engine, which ties the control
                // on the panel to the name and value looked up here.
                const RowRef row{unit->engineSection(), control->tag()};
                // Giving the control the focus makes the unit announce it in the box, so no drag
                // is needed and the parameter keeps its value.
                unit->focusedChangeToControl(control);
                const std::string name = real.rowName(row);
                EXPECT_FALSE(name.empty()) << "row " << control->tag() << " has no name";
                EXPECT_FALSE(PanelChecks::runsWordsTogether(name)) << name;
                ASSERT_FALSE(rig.main->instantValues.empty());
                // The expected text is put together from the engine's name and value, so a panel
                // that showed the bare value or another row's name would fail.
                EXPECT_EQ(rig.main->instantValues.back(), name + ": " + real.rowDisplay(row));
            }
        }
    }
    IKelvoAppEngine::setShared(&rig.engine);
}

// The whole road of an amp knob: the panel's touch, the contract, the engine's row of the
// model, and the model's own setter on the next rendered block.
TEST_F(RigRealEngineTest, AnAmpKnobTurnReachesTheModelsSetterInTheNextRenderedBlock)
{
    namespace Lead = Vorn::Dorvek::FX::TWMO::MarshallJCM800;
    constexpr int kLeadAmp = 2;
    KelvoAppEngine& real = Start();
    Rig rig("pad");
    IKelvoAppEngine::setShared(&real);
    auto unit = rig.amp();
    unit->selectStompAmp(kLeadAmp);
    // The model is asked for by its type in the amp section; the null check below stops the test
    // if another model were loaded there.
    auto* model = real.dspEngine()->ModelIn<Lead::Module>(ChainSections::kAmp);
    ASSERT_NE(model, nullptr);
    // The knob is found by the parameter it controls and not by its place on the panel, so a
    // rearranged panel does not break the test.
    const auto knob = unit->moduleViewController()->controlForParameterOf(MarshallJCM800Rows::kGain);
    ASSERT_NE(knob, nullptr);
    // The gain is read before the drag because the test compares directions only: lower after the
    // block, unchanged until then.
    const float gainBefore = model->Inspect().PreGain();
    const float positionBefore = knob->value();

    rig.host().drag(Rig::centreOf(*knob), Rig::centreOf(*knob, 0, 60));
    ASSERT_LT(knob->value(), positionBefore) << "dragged down, the knob turns back";
    EXPECT_EQ(real.getParameter(MarshallJCM800Rows::kGain, ChainSections::kAmp), knob->value()) << "stored at once";
    // This must be checked before OnSamples is called below. A setter that ran straight from the
    // touch would change the model here, outside the render thread.
    EXPECT_EQ(model->Inspect().PreGain(), gainBefore) << "the model is only set on the render thread";

    // One block of 128 frames for each channel; the buffers start silent, since only the
    // parameter's arrival matters and not the sound.
    std::vector<float> aux(128), in(128), left(128), right(128);
    // The test renders the block itself, so it decides exactly when the stored position is passed
    // on to the model.
    real.dspEngine()->OnSamples(aux.data(), in.data(), left.data(), right.data(), 128, nullptr);
    EXPECT_LT(model->Inspect().PreGain(), gainBefore) << "one block later the model has the lower gain";
    IKelvoAppEngine::setShared(&rig.engine);
}

} // namespace

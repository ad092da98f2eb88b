/*
 * Builds the amp's slot of the rig: it looks up models in the amp table, creates their panels and
 * places a cabinet controller's strip, openers and pictures around them. viewDidLoad lays
 * everything out once, differently for phone and tablet, and attachUnitView then adapts pictures,
 * pages and clipping to each new panel. The cabinet controller is owned here and handles the taps
 * on the two pictures, while this class decides where they stand and whether they show.
 */
#include "Application/Sources/Units/AmpViewController.h"

#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Units/AmpTrimViewController.h"
#include "Application/Sources/Units/CabViewController.h"
#include "Application/Sources/Units/RigModelTables.h"
#include "Application/Sources/Units/RigScreenClasses.h"
#include "Application/Sources/Units/RigScreenSupport.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "Application/Sources/Units/UnitLevelViewController.h"
#include "Application/Sources/Units/UnitSelectorButton.h"
#include "Platform/UI/Views/Label.h"

using namespace Platform::UI;

namespace {

// The tablet's cabinet and microphone openers, in the 33-point band under the panel.
constexpr Rect kPadCabOpener{177, 282, 80, 29}, kPadMicOpener{318, 282, 54, 29};
constexpr float kPadCaptionSize = 13, kPadCaptionGap = 6;

} // namespace

AmpViewController::AmpViewController() = default;
AmpViewController::~AmpViewController() = default;

std::vector<int> AmpViewController::stompAmpSortedList() const { return RigModels::ampList(product().productClass()); }

std::string AmpViewController::stompAmpSelectorButtonName(int model) const
{
    const auto* row = RigModels::ampRow(model);
    return row ? row->shortName : "";
}

std::string AmpViewController::stompAmpSelectorTitle(int model) const
{
    const auto* row = RigModels::ampRow(model);
    return row ? row->title : "";
}

// A model that is not in the table gives null, so the callers have to cope with having no panel.
std::shared_ptr<StompAmpModule> AmpViewController::createViewControllerForModule(int model) const
{
    const auto* row = RigModels::ampRow(model);
    return row ? RigScreens::createPanel(row->panelClass) : nullptr;
}

// Both names must match exactly. For these editions attachUnitView hides the cabinet and
// microphone controls after every attach.
bool AmpViewController::isArtistEdition() const
{
    const auto& edition = product().edition();
    return edition == "tonewellcorvanefull" || edition == "tonewellcorvanepadfull";
}

void AmpViewController::viewDidLoad()
{
    UnitViewController::viewDidLoad();
    cab_ = std::make_shared<CabViewController>();
    // The product goes in before view() loads the cabinet controller, because its viewDidLoad
    // picks the phone or tablet layout and the cabinet list from the product. Without one it would
    // build the phone layout.
    cab_->setProduct(productPointer());
    cab_->view();
    cabIcon_ = ImageView::make();
    cabIcon_->setFrame({24, 196, 120, 128});
    cabIcon_->setUserInteractionEnabled(true);
    cabIcon_->setClipsToBounds(false);
    cabIcon_->setContentMode(ContentMode::Center);
    view()->addSubview(cabIcon_);
    // This comes after cab_->view(), since a tap on the picture uses the selector that loading
    // creates.
    cab_->setExternalCabIcon(cabIcon_);
    micContainer_ = View::make({});
    micContainer_->setBackgroundColor(Color::clear());
    micContainer_->setClipsToBounds(true);
    view()->addSubview(micContainer_);
    micIcon_ = ImageView::make(RigScreens::imageNamed("Mic1"));
    micIcon_->setFrame({2, 26, 81, 202});
    micIcon_->setUserInteractionEnabled(true);
    micContainer_->addSubview(micIcon_);
    cab_->setExternalMicIcon(micIcon_);
    trims_ = std::make_shared<AmpTrimViewController>();

    const auto& strip = cab_->cabSelectorScrollView();
    if (!isPad()) {
        const bool tall = product().is4InchDisplay();
        Rect frame = view()->frame();
        frame.size.height = tall ? kUnitHeightOn4Inch : 365;
        view()->setFrame(frame);
        micContainer_->setFrame(tall ? Rect{162, 249, 100, 169} : Rect{146, 196, 100, 135});
        if (tall)
            cabIcon_->setFrame({24, 284, 120, 128});
        const Rect stripFrame = tall ? Rect{18, 420, 228, 30} : Rect{18, 332, 228, 30};
        // The pictures need their final unit frames by now, because the paging code converts those
        // frames to page coordinates. The pages are also added before the bar and the strip, which
        // therefore lie on top.
        layOutPhonePages(stripFrame.origin.y);
        blackBar_ = View::make({0, 327, 262, 38});
        blackBar_->setBackgroundColor(Color::white(0));
        blackBar_->setHidden(tall);
        view()->addSubview(blackBar_);
        // The strip was added to the cabinet controller's own view while that loaded; here it
        // moves into the unit, where the frame set next is meant to apply.
        strip->removeFromSuperview();
        strip->setFrame(stripFrame);
        view()->addSubview(strip);
    } else {
        // The area's top moves up by the band's height and the height grows by the same amount, so
        // its bottom edge stays in place.
        Rect area = stompContainerView()->frame();
        area.origin.y -= kSelectorBand;
        area.size.height += kSelectorBand;
        stompContainerView()->setFrame(area);
        const auto& cabOpener = cab_->cabPopoverOpener();
        const auto& micOpener = cab_->micPopoverOpener();
        // The openers stand in the band under the panel, inside the unit that clips them, each
        // after a caption that says what it chooses.
        cabOpener->setFrame(kPadCabOpener);
        micOpener->setFrame(kPadMicOpener);
        for (const auto& [caption, opener] : {std::pair{"Cabinet", cabOpener}, std::pair{"Mic", micOpener}}) {
            auto label = Label::make({}, caption);
            label->setFont(Font::boldSystem(kPadCaptionSize));
            label->setTextColor(Color::white(0.85f));
            label->setTextAlignment(TextAlignment::Right);
            const Rect at = opener->frame();
            const float width = label->font().widthOf(caption) + 1;
            // The caption ends one gap before its opener: for the cabinet the right edge is at 177
            // - 6 = 171, whatever the width of the text.
            label->setFrame({at.minX() - kPadCaptionGap - width, at.minY(), width, at.height()});
            view()->addSubview(label);
            view()->addSubview(opener);
        }
        cabIcon_->setFrame({739, 220, 120, 95});
        micContainer_->setFrame({860, 176, 100, 160});
    }
}

// Expects the container and both pictures still to have frames in the unit's coordinates, and must
// run once only, because it shifts those frames. The pages start at the panel area's top and end
// at stripTop, and the content is two page widths wide.
void AmpViewController::layOutPhonePages(float stripTop)
{
    const Rect panelArea = stompContainerView()->frame();
    const float width = panelArea.width(), height = stripTop - panelArea.origin.y;
    pages_ = ScrollView::make({panelArea.origin.x, panelArea.origin.y, width, height});
    pages_->setContentSize({2 * width, height});
    pages_->setPagingEnabled(true);
    pages_->setBounces(false);
    pages_->setDirectionalLockEnabled(true);
    pages_->setShowsVerticalScrollIndicator(false);
    // A knob takes its touch at once; a drag on the panel's face turns the page.
    pages_->setDelaysContentTouches(false);
    view()->addSubview(pages_);
    // A cabinet chosen from the strip shows its picture.
    std::weak_ptr<AmpViewController> weak = std::static_pointer_cast<AmpViewController>(shared_from_this());
    // The cabinet controller is owned by this unit and keeps the handler, so a strong capture
    // would make the two hold each other forever.
    cab_->setCabinetChosenHandler([weak] {
        if (auto unit = weak.lock())
            unit->showPhonePage(PhonePage::Cabinet, true);
    });
    stompContainerView()->removeFromSuperview();
    // The scroll view now stands at the area's old origin, so the container starts at zero inside
    // it.
    stompContainerView()->setFrame({0, 0, width, panelArea.height()});
    pages_->addSubview(stompContainerView());
    // Each picture stands on the cabinet page where it would stand on the unit.
    for (const View::Ptr& picture : {View::Ptr(cabIcon_), View::Ptr(micContainer_)}) {
        // Subtracting the area's origin turns unit coordinates into page coordinates, and adding
        // the width moves the picture to the second page. If the area began at x 18 and were 228
        // wide, a picture at x 24 would land at 234, 6 points into that page.
        Rect frame = picture->frame();
        frame.origin.x += width - panelArea.origin.x;
        frame.origin.y -= panelArea.origin.y;
        picture->removeFromSuperview();
        picture->setFrame(frame);
        pages_->addSubview(picture);
    }
}

// Does nothing on a tablet, which has no pages, and nothing once scrolling has been disabled.
void AmpViewController::showPhonePage(PhonePage page, bool animated)
{
    if (pages_ && pages_->isScrollEnabled())
        pages_->setContentOffset({page == PhonePage::Cabinet ? pages_->frame().width() : 0, 0}, animated);
}

void AmpViewController::attachUnitView(int model)
{
    UnitViewController::attachUnitView(model);
    const auto& panel = moduleViewController();
    // Without a panel, or before viewDidLoad has made the pictures, only the base class's part
    // takes place.
    if (!panel || !cabIcon_)
        return;
    if (!isPad()) {
        Rect frame = panel->view()->frame();
        frame.origin = {0, 0};
        panel->view()->setFrame(frame);
        // The panel's thumb tells how far the pages have turned.
        if (pages_)
            pages_->setDelegate(std::dynamic_pointer_cast<ScrollViewDelegate>(panel));
        showPhonePage(PhonePage::Amp, false); // a new amp is seen at once
    }
    // On a 4-inch display the panel's wish is not asked for, and the picture keeps its state.
    if (!product().is4InchDisplay())
        cabIcon_->setHidden(!panel->ampWantsCabIcon());
    if (isPad()) {
        const bool mic = panel->ampWantsMicIcon();
        micIcon_->setHidden(!mic);
        micIcon_->setUserInteractionEnabled(mic);
        micContainer_->setUserInteractionEnabled(mic);
        // Both directions are set on every attach, so moving from model 23 to another amp brings
        // the background and the clipping back.
        const bool openFront = model == kOpenFrontAmp;
        if (auto main = mainViewController())
            if (auto background = main->ampBackground())
                background->setHidden(openFront);
        for (const auto& clipped : {panel->view(), stompContainerView(), view()})
            if (clipped)
                clipped->setClipsToBounds(!openFront);
    }
    // This has to follow the panel's wishes above, which may just have shown the pictures again.
    if (isArtistEdition()) {
        for (const View::Ptr& icon : {View::Ptr(micIcon_), View::Ptr(cabIcon_)}) {
            icon->setHidden(true);
            icon->setUserInteractionEnabled(false);
        }
        if (blackBar_)
            blackBar_->setHidden(true);
        if (cab_->cabSelectorScrollView())
            cab_->cabSelectorScrollView()->setHidden(true);
        // With no pictures the cabinet page is empty: the panel stays alone.
        if (pages_) {
            // The page is turned before scrolling is disabled, because showPhonePage ignores calls
            // after that.
            showPhonePage(PhonePage::Amp, false);
            pages_->setScrollEnabled(false);
        }
    }
}

// The panel is told first, as a yes or no, and then the engine's bypass row receives the control's
// value unchanged.
void AmpViewController::bypassTouched()
{
    const auto& strip = levelAndBypass();
    if (!strip || !strip->bypass())
        return;
    const float value = strip->bypass()->value();
    if (moduleViewController())
        moduleViewController()->bypassWasTouched(static_cast<int>(value) != 0);
    IRigControls::shared().setRow({ChainSections::kAmp, ChainSections::kAmpBypassRow}, value);
}

void AmpViewController::engineValuesToControls()
{
    UnitViewController::engineValuesToControls();
    // The cabinet controller's refresh uses its selector without a null check, and that exists
    // only once its view has loaded.
    if (cab_ && cab_->isViewLoaded())
        cab_->engineValuesToControls();
}

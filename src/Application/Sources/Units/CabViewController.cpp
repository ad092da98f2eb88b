/*
 * Lets the player choose the amp's cabinet and microphone, through a scrolling strip on a phone
 * and two popover lists on a tablet, or by tapping pictures that another controller owns. A choice
 * is written to a row of the amp section, and the pictures and opener texts are then updated.
 * engineValuesToControls goes the other way and brings the controls in line with the rows. The
 * product must be set before the view loads, because the layout, the cabinet list and some edition
 * limits come from it.
 */
#include "Application/Sources/Units/CabViewController.h"

#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Units/RigModelTables.h"
#include "Application/Sources/Units/RigScreenClasses.h"
#include "Application/Sources/Units/RigScreenSupport.h"
#include "Application/Sources/Units/UnitSelectorButton.h"
#include "Platform/UI/Gestures/PanGestureRecognizer.h"
#include "Platform/UI/Gestures/TapGestureRecognizer.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Modals/PopoverPlacement.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>

using namespace Platform::UI;

namespace {

constexpr RowRef kCabinetRow{ChainSections::kAmp, ChainSections::kAmpCabinetRow};
constexpr RowRef kMicrophoneRow{ChainSections::kAmp, ChainSections::kAmpMicrophoneRow};

// The cabinet strip's last two items share the final scroll position.
constexpr int kItemsSharingLastPosition = 2;
// No strip item has this index or position.
constexpr int kNoItem = -1;
// The microphone row's value, 0 or 1, indexes both this array and the next, so their orders must
// stay the same.
constexpr const char* kMicLabels[] = {"57", "87"};
constexpr const char* kMicPictures[] = {"Mic3.png", "Mic1.png"};
const EdgeInsets kOpenerCaps{0, 25, 0, 25};

} // namespace

CabViewController::CabViewController() { RigScreens::ensureClassesRegistered(); }
CabViewController::~CabViewController() = default;

void CabViewController::registerClass(ClassRegistry& registry)
{
    registry.addClass<CabViewController>("CabViewController", "ViewController");
    registry.addOutlet("CabViewController", "cabImageView", &CabViewController::cabImageView_);
    registry.addOutlet("CabViewController", "micImageView", &CabViewController::micImageView_);
    // These action names are the strings that the openers pass to addTarget, so both places must
    // change together. The methods take no sender, hence the lambdas, which ignore a target of
    // another class.
    registry.addAction("CabViewController", "scrollerGoLeft", [](Responder& target, Control*) {
        if (auto* cab = dynamic_cast<CabViewController*>(&target))
            cab->scrollerGoLeft();
    });
    registry.addAction("CabViewController", "scrollerGoRight", [](Responder& target, Control*) {
        if (auto* cab = dynamic_cast<CabViewController*>(&target))
            cab->scrollerGoRight();
    });
    registry.addAction("CabViewController", "openCabPopoverSelector", [](Responder& target, Control*) {
        if (auto* cab = dynamic_cast<CabViewController*>(&target))
            cab->openCabPopoverSelector();
    });
    registry.addAction("CabViewController", "openMicPopoverSelector", [](Responder& target, Control*) {
        if (auto* cab = dynamic_cast<CabViewController*>(&target))
            cab->openMicPopoverSelector();
    });
}

// With no product the answer is false, so the phone layout is used.
bool CabViewController::isPad() const { return product_ && product_->idiomIsPad(); }

const std::string& CabViewController::edition() const
{
    // The function returns a reference, so the empty fallback is static and outlives the call.
    static const std::string none;
    return product_ ? product_->edition() : none;
}

// Gives the cabinet numbers the edition offers, in list order. Labels, picture names and the
// selector's remapper are all built from it, which keeps their positions in step.
std::vector<int> CabViewController::cabSelectorRemapper() const
{
    return RigModels::cabinetList(product_ ? product_->productClass() : std::string("tonewell"));
}

std::vector<std::string> CabViewController::cabsObjectButtonNames() const
{
    std::vector<std::string> labels;
    // Each offered cabinet must have a row in the model table, because the row is used here
    // without a check.
    for (const int cabinet : cabSelectorRemapper())
        labels.emplace_back(RigModels::cabinetRow(cabinet)->label);
    return labels;
}

std::vector<std::string> CabViewController::cabIconNames() const
{
    std::vector<std::string> pictures;
    for (const int cabinet : cabSelectorRemapper())
        pictures.emplace_back(RigModels::cabinetRow(cabinet)->picture);
    return pictures;
}

void CabViewController::loadView() { setView(LayoutLoader::shared().load(kLayoutName, *this).root); }

// ---- loading

void CabViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    cabSelector_ = std::make_shared<UXSelector>();
    cabSelector_->setVertical(isPad());
    if (!isPad())
        RigScreens::applyPhoneStripLook(*cabSelector_);
    // The selector is filled and arranged before the scroll view reads its frame for the content
    // size and, on a tablet, for the width.
    fillCabSelector();
    cabScroll_ = ScrollView::make({});
    cabScroll_->setShowsHorizontalScrollIndicator(false);
    cabScroll_->setScrollEnabled(true);
    cabScroll_->setBounces(false);
    cabScroll_->setDelaysContentTouches(true);
    cabScroll_->addSubview(cabSelector_);
    cabScroll_->setContentSize(cabSelector_->frame().size);
    if (isPad()) {
        cabScroll_->setFrame({0, 0, cabSelector_->frame().width(), 500});
        // On a tablet the scrolling list is not added to this view; it becomes the view of a bare
        // controller that the popover presents.
        cabSelViewController_ = std::make_shared<ViewController>();
        cabSelViewController_->setView(cabScroll_);
        // The two openers differ only in width and action. They get no superview here, and until
        // the unit places them present() refuses to open a popover.
        const auto opener = [this](float width, const char* selector) {
            auto button = UnitSelectorButton::make({0, 0, width, 29});
            button->setReleasedImage(RigScreens::imageNamed("GenericButton2Off").withCapInsets(kOpenerCaps));
            button->setPressedImage(RigScreens::imageNamed("GenericButton2On").withCapInsets(kOpenerCaps));
            button->button()->addTarget(shared_from_this(), selector, kTouchDown);
            return button;
        };
        cabOpener_ = opener(80, "openCabPopoverSelector");
        // In this edition the cabinet is fixed for the player: the opener takes no touches, and
        // fillCabSelector returns before it sets an action.
        if (edition() == "tonewellcorvanepadfull")
            cabOpener_->button()->setUserInteractionEnabled(false);
        micSelector_ = std::make_shared<UXSelector>();
        micSelector_->setVertical(true);
        fillMicSelector();
        micSelViewController_ = std::make_shared<ViewController>();
        micSelViewController_->setView(micSelector_);
        micOpener_ = opener(56, "openMicPopoverSelector");
    } else {
        cabScroll_->setFrame({2, 1, 316, 36});
        view()->addSubview(cabScroll_);
    }
    cabIconsName_ = cabIconNames();
    cabSelector_->setSelected(cabSelector_->mapIndex(0));
    // The image is an outlet of the layout and may be null, in which case there is nothing to
    // drag.
    if (micImageView_) {
        auto pan = std::make_shared<PanGestureRecognizer>();
        // The recognizer is held by a view that this controller owns, so the callback keeps only a
        // weak reference and avoids a cycle.
        std::weak_ptr<CabViewController> weak = std::static_pointer_cast<CabViewController>(shared_from_this());
        pan->addAction([weak](GestureRecognizer& recognizer) {
            auto cab = weak.lock();
            auto* drag = dynamic_cast<PanGestureRecognizer*>(&recognizer);
            if (cab && drag)
                cab->handleMicDrag(drag->state(), drag->translationInView(cab->view().get()));
        });
        micImageView_->setUserInteractionEnabled(true);
        micImageView_->addGestureRecognizer(pan);
    }
}

void CabViewController::fillCabSelector()
{
    const auto labels = cabsObjectButtonNames();
    const Image released = RigScreens::scaled(RigScreens::imageNamed("GenericButton2Off"), {76, 29});
    const Image pressed = RigScreens::scaled(RigScreens::imageNamed("GenericButton2On"), {76, 29});
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        if (isPad())
            cabSelector_->setItemImagesWithPrefix(i, "popoverListItem");
        else
            cabSelector_->setItemImages(i, released.withCapInsets(kOpenerCaps), pressed.withCapInsets(kOpenerCaps));
        cabSelector_->setItemText(i, labels[static_cast<std::size_t>(i)]);
    }
    // Item i took its label from the same list, so entry i of the remapper is the cabinet that
    // this item stands for.
    cabSelector_->setIndexRemapper(cabSelectorRemapper());
    cabSelector_->arrangeSubViews();
    cabSelector_->setLabelsFont(isPad() ? Font::system(17) : RigScreens::phoneStripFont());
    if (edition() == "tonewellcorvanepadfull")
        return;
    std::weak_ptr<CabViewController> weak = std::static_pointer_cast<CabViewController>(shared_from_this());
    // The argument's type is checked first, because any_cast throws when the held type is not int.
    cabSelector_->setAction(NXTargetAction(this, [weak](const std::any& argument) {
        if (auto cab = weak.lock(); cab && argument.type() == typeid(int))
            cab->cabSelectorTouched(std::any_cast<int>(argument));
        return std::any();
    }));
}

// Needs no remapper: item 0 or 1 is itself the value of the microphone row.
void CabViewController::fillMicSelector()
{
    for (int i = 0; i < 2; ++i) {
        micSelector_->setItemImagesWithPrefix(i, "popoverListItem");
        micSelector_->setItemText(i, kMicLabels[i]);
    }
    micSelector_->arrangeSubViews();
    micSelector_->setLabelsFont(Font::system(17));
    std::weak_ptr<CabViewController> weak = std::static_pointer_cast<CabViewController>(shared_from_this());
    micSelector_->setAction(NXTargetAction(this, [weak](const std::any& argument) {
        if (auto cab = weak.lock(); cab && argument.type() == typeid(int))
            cab->micSelectorTouched(std::any_cast<int>(argument));
        return std::any();
    }));
}

// ---- cabinets

void CabViewController::showCabinetPicture(int cabinet)
{
    // Any cabinet index from a preset shows its own picture from the full table, offered by
    // the edition or not; past the table there is none.
    const auto* row = RigModels::cabinetRow(cabinet);
    // The icon is held weakly and may be gone. A cabinet without a table row clears the picture,
    // so the previous one does not linger.
    if (auto icon = externalCabIcon_.lock())
        icon->setImage(row ? RigScreens::imageNamed(row->picture) : Image{});
}

// Takes a cabinet number, not a list position, and stores it in the row as it is. The popover
// closes first if there is one, and the opener is released and relabelled at the end.
void CabViewController::cabSelectorTouched(int cabinet)
{
    if (isPad() && cabPopover_)
        cabPopover_->dismiss(true);
    showCabinetPicture(cabinet);
    IRigControls::shared().setRow(kCabinetRow, static_cast<float>(cabinet));
    if (cabOpener_)
        cabOpener_->setSelected(false);
    adjustCabSelectorButtonImages();
    // Called last, so that the picture is already the new one when the handler brings the cabinet
    // page into view.
    if (cabinetChosen_)
        cabinetChosen_();
}

void CabViewController::adjustCabSelectorButtonImages()
{
    const auto labels = cabsObjectButtonNames();
    const int position = cabSelector_->selected();
    // A phone has no opener, and a selection outside the labels, such as kNoItem, leaves the
    // opener's text as it was.
    if (position < 0 || position >= static_cast<int>(labels.size()) || !cabOpener_)
        return;
    cabOpener_->setText(labels[static_cast<std::size_t>(position)]);
}

// Steps the selector, then scrolls the strip to the item now selected. The view must be loaded,
// since the selector is used without a check.
void CabViewController::handleCabIconTap()
{
    cabSelector_->scrollIncrementCycle();
    scrollerPositionAtSelected();
}

// ---- microphones

void CabViewController::updateMicImage(ImageView* view) const
{
    if (!view)
        return;
    const int microphone = static_cast<int>(IRigControls::shared().rowPosition(kMicrophoneRow));
    // Any value other than 0 and 1 keeps the current picture, which also keeps the array index in
    // range.
    if (microphone == 0 || microphone == 1)
        view->setImage(RigScreens::imageNamed(kMicPictures[microphone]));
}

void CabViewController::adjustMicSelectorButtonImages()
{
    const int microphone = static_cast<int>(IRigControls::shared().rowPosition(kMicrophoneRow));
    // Every value except 0 is read as the second microphone, so the index is 0 or 1 whatever the
    // row holds.
    if (micOpener_)
        micOpener_->setText(kMicLabels[microphone != 0 ? 1 : 0]);
}

void CabViewController::updateMicPicturesAndOpener()
{
    // The temporary shared_ptr from lock() lives until the call ends, so the raw pointer stays
    // valid while it is used; a vanished icon arrives as null.
    updateMicImage(externalMicIcon_.lock().get());
    updateMicImage(micImageView_.get());
    adjustMicSelectorButtonImages();
}

void CabViewController::micSelectorTouched(int microphone)
{
    if (micPopover_)
        micPopover_->dismiss(true);
    // The row is written before the refresh, because the pictures and the opener's text read the
    // microphone back from the engine.
    IRigControls::shared().setRow(kMicrophoneRow, static_cast<float>(microphone));
    updateMicPicturesAndOpener();
    if (micOpener_)
        micOpener_->setSelected(false);
}

// Toggles between the two microphones: 0 becomes 1, and any other value becomes 0.
void CabViewController::handleMicTap()
{
    const int microphone = static_cast<int>(IRigControls::shared().rowPosition(kMicrophoneRow));
    IRigControls::shared().setRow(kMicrophoneRow, microphone == 0 ? 1.0f : 0.0f);
    updateMicPicturesAndOpener();
}

void CabViewController::handleMicDrag(GestureState state, Point translation)
{
    if (!micImageView_)
        return;
    if (state == GestureState::Began) {
        micPanPoint_ = micImageView_->center();
        return;
    }
    // The translation counts from the start of the drag, so it is added to the centre saved at
    // Began. From x 40, translations of 5 and then 8 give 45 and 48; adding to the current centre
    // would give 53.
    micImageView_->setCenter({micPanPoint_.x + translation.x, micPanPoint_.y + translation.y});
}

// ---- refresh

void CabViewController::engineValuesToControls()
{
    const int cabinet = static_cast<int>(IRigControls::shared().rowPosition(kCabinetRow));
    // A cabinet the edition does not offer selects no item: its index must not be taken for
    // a position of the strip.
    const auto offered = cabSelectorRemapper();
    const bool listed = std::find(offered.begin(), offered.end(), cabinet) != offered.end();
    // The selection is set before the strip scrolls, because the scroll position is worked out
    // from it. For a cabinet that is not offered, the position found is -1 and the strip stays
    // where it is.
    cabSelector_->setSelected(listed ? cabinet : kNoItem);
    scrollerPositionAtSelected();
    adjustCabSelectorButtonImages();
    showCabinetPicture(cabinet);
    const int microphone = static_cast<int>(IRigControls::shared().rowPosition(kMicrophoneRow));
    // Only a tablet has this selector.
    if (micSelector_)
        micSelector_->setSelected(microphone);
    updateMicPicturesAndOpener();
}

// ---- pictures

void CabViewController::setExternalCabIcon(const std::shared_ptr<ImageView>& icon)
{
    externalCabIcon_ = icon;
    attachExternalIcon(icon, &CabViewController::handleCabIconTap);
}

void CabViewController::setExternalMicIcon(const std::shared_ptr<ImageView>& icon)
{
    externalMicIcon_ = icon;
    attachExternalIcon(icon, &CabViewController::handleMicTap);
}

// Shared by both pictures, with the member pointer naming the method that a tap runs. The product
// must already be set, because the edition decides below whether the icon is shown at all.
void CabViewController::attachExternalIcon(const std::shared_ptr<ImageView>& icon, void (CabViewController::*onTap)())
{
    if (!icon)
        return;
    auto tap = std::make_shared<TapGestureRecognizer>();
    std::weak_ptr<CabViewController> weak = std::static_pointer_cast<CabViewController>(shared_from_this());
    tap->addAction([weak, onTap](GestureRecognizer& recognizer) {
        // Only the Ended state counts, so one tap runs the handler once.
        if (auto cab = weak.lock(); cab && recognizer.state() == GestureState::Ended)
            ((*cab).*onTap)();
    });
    icon->addGestureRecognizer(tap);
    // This edition's tablet shows no cabinet or microphone pictures outside the unit.
    if (edition() == "tonewellbrekkapadfull") {
        icon->setHidden(true);
        icon->setUserInteractionEnabled(false);
    }
}

// ---- the phone strip

int CabViewController::selectedVisiblePosition() const
{
    const auto& visible = cabSelector_->visibleItems();
    for (std::size_t k = 0; k < visible.size(); ++k)
        if (visible[k]->selectorIndex == cabSelector_->selected())
            return static_cast<int>(k);
    return -1;
}

void CabViewController::scrollerPositionAtSelected()
{
    int position = selectedVisiblePosition();
    // Caps the scroll position near the end of the strip: with ten visible items a selection at 8
    // or 9 scrolls to item 7. With fewer than three items the cap is negative, and the strip does
    // not move.
    const int last = static_cast<int>(cabSelector_->visibleItems().size()) - 3;
    if (last < position)
        position = last;
    unitPos_ = position;
    scrollerGoToButtonUnitPosition();
}

// Scrolls by one item without changing the selection, and wraps around. With ten visible items the
// last position is 8, so going left from 0 leads to 8. Two items or fewer never scroll.
void CabViewController::scrollerGoLeft()
{
    const int last = static_cast<int>(cabSelector_->visibleItems().size()) - kItemsSharingLastPosition;
    if (last <= 0)
        return;
    unitPos_ = unitPos_ > 0 ? unitPos_ - 1 : last;
    scrollerGoToButtonUnitPosition();
}

void CabViewController::scrollerGoRight()
{
    const int last = static_cast<int>(cabSelector_->visibleItems().size()) - kItemsSharingLastPosition;
    if (last <= 0)
        return;
    // The mirror of the step to the left: from 8 of ten items it wraps to 0, and from -1, when
    // nothing was selected, it also starts at 0.
    unitPos_ = unitPos_ < last ? unitPos_ + 1 : 0;
    scrollerGoToButtonUnitPosition();
}

void CabViewController::scrollerGoToButtonUnitPosition()
{
    const auto& visible = cabSelector_->visibleItems();
    // Ignoring a position outside the visible items is what makes a position of -1 harmless.
    if (unitPos_ < 0 || unitPos_ >= static_cast<int>(visible.size()) || !cabScroll_)
        return;
    // The button's left edge becomes the strip's left edge, at once and without animation.
    if (const auto& button = visible[static_cast<std::size_t>(unitPos_)]->theButton)
        cabScroll_->setContentOffset({button->frame().origin.x, 0}, false);
}

// ---- tablet popovers

std::shared_ptr<PopoverController> CabViewController::present(const std::shared_ptr<UnitSelectorButton>& opener,
                                                              const std::shared_ptr<ViewController>& content,
                                                              const std::shared_ptr<UXSelector>& selector)
{
    // An opener that has not been placed has no superview to present from, so the result is null,
    // as it is on a phone.
    const auto superview = opener ? opener->superview() : nullptr;
    if (!isPad() || !superview || !content)
        return nullptr;
    opener->setSelected(true);
    auto popover = PopoverController::make(content);
    popover->setPopoverContentSize(selector->bounds().size);
    // As delegate, this controller hears of a dismissal and can release the openers.
    popover->setDelegate(std::static_pointer_cast<CabViewController>(shared_from_this()));
    // The opener's frame is in its superview's coordinates, so that superview has to be passed
    // along with it.
    popover->presentFromRect(opener->frame(), *superview, kPopoverArrowAny, true);
    return popover;
}

void CabViewController::openCabPopoverSelector()
{
    // The popover is kept so that cabSelectorTouched can dismiss it once a cabinet is chosen; a
    // refused presentation stores null.
    cabPopover_ = present(cabOpener_, cabSelViewController_, cabSelector_);
}
void CabViewController::openMicPopoverSelector()
{
    micPopover_ = present(micOpener_, micSelViewController_, micSelector_);
}

bool CabViewController::popoverControllerShouldDismissPopover(PopoverController& popover)
{
    // The popover does not say which opener it belongs to, so both are released.
    for (const auto& opener : {cabOpener_, micOpener_})
        if (opener)
            opener->setSelected(false);
    // The popover is dismissed here without animation, and the answer is false so that the caller
    // does not dismiss it a second time.
    popover.dismiss(false);
    return false;
}

/*
 * Builds one rig slot's screen and keeps the engine's section, the front panel shown and the
 * selector in step. A pick travels from the selector through selectorTouched and a short delay to
 * selectStompAmp, which changes the engine first, then has attachUnitView swap the panel and
 * engineValuesToControls fill it. engineStompAmpToControl runs the same display steps from the
 * model the engine already holds. Touches on the panel come back as engine row writes, keyed by
 * section and control tag. initUnit has to run before the view loads, since it names the layout
 * and decides between phone and tablet parts.
 */
#include "Application/Sources/Units/UnitViewController.h"
#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Contracts/IExternalControl.h"

#include "Application/Sources/Contracts/IRigControls.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Units/RigModelTables.h"
#include "Application/Sources/Units/RigScreenClasses.h"
#include "Application/Sources/Units/RigScreenSupport.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "Application/Sources/Units/UnitLevelViewController.h"
#include "Application/Sources/Units/UnitSelectorButton.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Modals/PopoverPlacement.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>

using namespace Platform::UI;

namespace {

constexpr float kPhoneLevelWidth = 58;
// The last three strip items share the final scroll position.
constexpr int kItemsSharingLastPosition = 3;
constexpr float kOpenerArrowFlipY = 300;

// rfind from position 0 can match only at the very start, so a prefix further inside the text does
// not count and a text shorter than the prefix gives false.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

UnitViewController::UnitViewController() { RigScreens::ensureClassesRegistered(); }
UnitViewController::~UnitViewController() = default;

void UnitViewController::registerClass(ClassRegistry& registry)
{
    registry.addClass<UnitViewController>("UnitViewController", "ViewController");
    registry.addOutlet("UnitViewController", "activityIndicator", &UnitViewController::activityIndicator_);
    registry.addOutlet("UnitViewController", "popoverOpener", &UnitViewController::popoverOpener_);
    registry.addOutlet("UnitViewController", "levelViewContainer", &UnitViewController::levelViewContainer_);
    registry.addAction("UnitViewController", "scrollerGoLeft", [](Responder& target, Control*) {
        // The action arrives with a plain Responder, so the cast makes it a no-op on a target of
        // another class.
        if (auto* unit = dynamic_cast<UnitViewController*>(&target))
            unit->scrollerGoLeft();
    });
    registry.addAction("UnitViewController", "scrollerGoRight", [](Responder& target, Control*) {
        if (auto* unit = dynamic_cast<UnitViewController*>(&target))
            unit->scrollerGoRight();
    });
    registry.addAction("UnitViewController", "openPopoverSelector", [](Responder& target, Control*) {
        if (auto* unit = dynamic_cast<UnitViewController*>(&target))
            unit->openPopoverSelector();
    });
}

std::shared_ptr<UnitViewController> UnitViewController::self()
{
    return std::static_pointer_cast<UnitViewController>(shared_from_this());
}

void UnitViewController::initUnit(int section, Point offset, std::shared_ptr<const ProductUI> product)
{
    section_ = section;
    offset_ = offset;
    product_ = std::move(product);
    nib_ = (isPad() ? "iPad_Unit" : "Unit") + std::to_string(section);
}

// Without a product the unit counts as a phone, so initUnit must store product_ before it asks for
// the layout prefix.
bool UnitViewController::isPad() const { return product_ && product_->idiomIsPad(); }

void UnitViewController::loadView()
{
    // A unit that never went through initUnit has no layout name and gets the base class's view.
    if (nib_.empty()) {
        ViewController::loadView();
        return;
    }
    setView(LayoutLoader::shared().load(nib_, *this).root);
}

// ---- loading

void UnitViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setClipsToBounds(true);
    if (!isPad()) {
        levelAndBypass_ = std::make_shared<UnitLevelViewController>();
        levelAndBypass_->setUnitController(self());
        const auto strip = levelAndBypass_->view();
        Rect frame = strip->frame();
        frame.origin = {0, 3};
        strip->setFrame(frame);
        (levelViewContainer_ ? levelViewContainer_ : view())->addSubview(strip);
        // A taller screen's strip is taller: its holder grows with it, or the bypass at the
        // strip's foot would stand outside it and take no tap.
        if (levelViewContainer_ && levelViewContainer_->bounds().height() < frame.maxY()) {
            Rect holder = levelViewContainer_->frame();
            holder.size.height = frame.maxY();
            levelViewContainer_->setFrame(holder);
        }
    }
    attachStompSelector();
    // The panel's container gets what is left below the selector band and, on a phone, beside the
    // level strip: a 320 by 454 view leaves 262 by 421.
    Rect area = view()->frame();
    area.origin.y += kSelectorBand;
    area.size.height -= kSelectorBand;
    if (!isPad())
        area.size.width -= kPhoneLevelWidth;
    container_ = View::make(area);
    container_->setClipsToBounds(true);
    view()->addSubview(container_);
    if (popoverOpener_) {
        const EdgeInsets caps{0, 42, 0, 42};
        popoverOpener_->setReleasedImage(RigScreens::imageNamed("GenericButton2Off").withCapInsets(caps));
        popoverOpener_->setPressedImage(RigScreens::imageNamed("GenericButton2On").withCapInsets(caps));
        // The popover opens as the finger goes down, not when it lifts.
        popoverOpener_->button()->addTarget(self(), "openPopoverSelector", kTouchDown);
    }
}

void UnitViewController::applyStompAmpSelectorLook(int position, int model)
{
    if (isPad()) {
        selector_->setItemImagesWithPrefix(position, "popoverListItem");
        selector_->setItemText(position, stompAmpSelectorTitle(model));
        return;
    }
    // The phone images are brought to item size before the logo is laid on, so the logo keeps its
    // own size and its offset of 7, 6 counts in the finished button's points. The caps come last
    // because they must belong to the final image.
    const Size item{104, 29};
    const EdgeInsets caps{0, 25, 0, 25};
    Image released = RigScreens::scaled(RigScreens::imageNamed("GenericButton2Off"), item);
    Image pressed = RigScreens::scaled(RigScreens::imageNamed("GenericButton2On"), item);
    if (itemRequiresDravelLogo(model)) {
        const Point at{7, 6};
        released = RigScreens::composite(RigScreens::imageNamed("DravelLogoOff"), released, at);
        pressed = RigScreens::composite(RigScreens::imageNamed("DravelLogoOn"), pressed, at);
    }
    selector_->setItemImages(position, released.withCapInsets(caps), pressed.withCapInsets(caps));
    selector_->setItemText(position, stompAmpSelectorButtonName(model));
}

void UnitViewController::attachStompSelector()
{
    selector_ = std::make_shared<UXSelector>();
    selector_->setVertical(isPad());
    // The selector belongs to this controller, so an action holding a strong pointer back would
    // keep both alive for good.
    std::weak_ptr<UnitViewController> weak = self();
    // The argument's type is checked first because any_cast to int throws on anything else; such
    // calls are ignored.
    selector_->setAction(NXTargetAction(this, [weak](const std::any& argument) {
        if (auto unit = weak.lock(); unit && argument.type() == typeid(int))
            unit->selectorTouched(std::any_cast<int>(argument));
        return std::any();
    }));
    popoverContent_ = std::make_shared<ViewController>();
    if (!isPad())
        RigScreens::applyPhoneStripLook(*selector_);
    const auto list = stompAmpSortedList();
    for (int position = 0; position < static_cast<int>(list.size()); ++position)
        applyStompAmpSelectorLook(position, list[static_cast<std::size_t>(position)]);
    // Arranging comes after the images and texts are set and before the selector's frame is read
    // for the scroll view's content size and the tablet list's width.
    selector_->arrangeSubViews();
    // From here on the selector speaks in models, not positions: with a list of 7, 3, 9, a touch
    // on the second item reports 3, and setSelected(3) marks that item. The looks above were still
    // set by position.
    selector_->setIndexRemapper(list);
    selector_->setLabelsFont(isPad() ? Font::system(17) : RigScreens::phoneStripFont());
    scroll_ = ScrollView::make({});
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setScrollEnabled(true);
    scroll_->setBounces(false);
    scroll_->setDelaysContentTouches(true);
    scroll_->addSubview(selector_);
    scroll_->setContentSize(selector_->frame().size);
    if (isPad()) {
        scroll_->setFrame({0, 0, selector_->frame().width(), 500});
        popoverContent_->setView(scroll_);
    } else {
        scroll_->setFrame({2, 1, 316, 36});
        // Under the layout's arrows at the strip's ends, which would take no tap under it.
        const auto& below = view()->subviews();
        // Finds the lowest direct Button subview, whose index becomes the insertion place. With no
        // such button the search ends at the subview count, and the strip goes on top.
        const auto arrow = std::find_if(below.begin(), below.end(), [](const View::Ptr& v) {
            return dynamic_cast<const Button*>(v.get()) != nullptr;
        });
        view()->insertSubview(scroll_, static_cast<std::size_t>(arrow - below.begin()));
    }
}

// ---- models

int UnitViewController::reverseStompAmpSortedIndex(int model) const
{
    // An absent model gives the same answer as the first one in the list, so a caller that must
    // tell them apart has to search the list itself.
    const auto list = stompAmpSortedList();
    const auto found = std::find(list.begin(), list.end(), model);
    return found == list.end() ? 0 : static_cast<int>(found - list.begin());
}

void UnitViewController::showActivity(bool on)
{
    if (!activityIndicator_)
        return;
    activityIndicator_->setHidden(!on);
    if (on)
        activityIndicator_->startAnimating();
    else
        activityIndicator_->stopAnimating();
}

// Runs on the selector's touch, and only tidies up and schedules. The spinner starts here and the
// heavy work waits a tenth of a second, which lets the main thread return and draw the spinner
// before the panel is built.
void UnitViewController::selectorTouched(int model)
{
    if (isPad()) {
        if (popover_)
            popover_->dismiss(false);
        if (popoverOpener_)
            popoverOpener_->setSelected(false);
    }
    showActivity(true);
    // The unit may be gone before the delay is over; the weak pointer then turns the call into
    // nothing.
    std::weak_ptr<UnitViewController> weak = self();
    delayed_.performAfterDelay(kSelectDelaySeconds, [weak, model] {
        if (auto unit = weak.lock())
            unit->delayedSelectorTouched(model);
    });
}

// Carries the bypass state over from the old model to the new one. It must be read before
// selectStompAmp, because for a stomp the row comes from the old panel's bypass switch and that
// panel is about to be replaced. A stomp panel without a switch counts as not bypassed.
void UnitViewController::delayedSelectorTouched(int model)
{
    auto& e = IRigControls::shared();
    bool bypassed = false;
    if (section_ == ChainSections::kAmp) {
        bypassed = e.getLastAmpBypassStatus();
    } else if (const auto bypass = module_ ? module_->bypassSwitch() : nullptr) {
        bypassed = e.getLastBypassStatusInSection(section_, bypass->tag());
    }
    selectStompAmp(model);
    // module_ is read again here: after the selection it is normally the new panel, which now
    // receives the saved state.
    if (module_)
        module_->bypassWasTouched(bypassed);
    showActivity(false);
}

void UnitViewController::linkInstantValueToFirstKnob()
{
    if (!module_)
        return;
    const std::shared_ptr<UXButton> first = module_->knob(0);
    if (isPad()) {
        if (auto main = mainViewController())
            main->setInstantLinkObject(first);
    } else if (levelAndBypass_) {
        levelAndBypass_->setLink(first);
    }
}

// The order matters: the section's MIDI associations go before the model changes, and the engine
// holds the new model before its values are read into the new panel. With the view not loaded only
// the engine side happens, and engineStompAmpToControl can bring the screen up to date later.
void UnitViewController::selectStompAmp(int model)
{
    IExternalControl::shared().midiRemoveAssociationsForSection(section_);
    IRigControls::shared().selectInSection(section_, model);
    if (isViewLoaded()) {
        attachUnitView(model);
        engineValuesToControls();
        linkInstantValueToFirstKnob();
    }
    // The amp and the empty stomp skip the relinking of external controls; for other stomps it
    // comes last, when the new panel is already in place.
    if (section_ != ChainSections::kAmp && model != RigModels::kEmptyStomp) {
        if (IExternalControl::shared().stompdeckWasEverConnected())
            IExternalControl::shared().autoLinkStompsToStompdeck();
        IExternalControl::shared().midiGuiAutomationsRefresh();
    }
}

void UnitViewController::selectDefaultStompAmp()
{
    const int model = product_ ? product_->defaultForSection(section_) : 0;
    selectStompAmp(model);
    if (!isViewLoaded())
        return;
    const int position = reverseStompAmpSortedIndex(model);
    const auto& items = selector_->items();
    // The selector is marked only when the default's item is showing. The position from the sorted
    // list can index the items because attachStompSelector filled them in that same order.
    if (position < static_cast<int>(items.size()) && items[static_cast<std::size_t>(position)]->visible)
        selector_->setSelected(model);
}

// Brings the screen to the engine's state without selecting anything in the engine, so the
// section's MIDI associations and values stay as they are.
void UnitViewController::engineStompAmpToControl()
{
    if (!isViewLoaded())
        return;
    const int model = IRigControls::shared().getEffectSelectedInSection(section_);
    attachUnitView(model);
    engineValuesToControls();
    linkInstantValueToFirstKnob();
    // The mark must be set before scrolling, since the scroll position is worked out from the
    // selector's selected model.
    selector_->setSelected(model);
    scrollerPositionAtSelectedAnimated(false);
}

// Replaces the panel on screen. The new one is made before the old one is touched, so that a model
// without a panel can leave the old one in place. From the view's loading on, each call also moves
// the unit back to its offset in the main screen.
void UnitViewController::attachUnitView(int model)
{
    if (isViewLoaded()) {
        Rect frame = view()->frame();
        frame.origin = offset_;
        view()->setFrame(frame);
    }
    auto panel = createViewControllerForModule(model);
    if (!panel) {
        RigScreens::log("no panel for model " + std::to_string(model) + " in section " + std::to_string(section_));
        panel = panelForModelWithoutPanel();
        // Without a substitute the current panel stays. Only when there is none at all does a bare
        // module stand in, so that module_ is set afterwards.
        if (!panel && module_)
            return;
        if (!panel)
            panel = std::make_shared<StompAmpModule>();
    }
    if (module_) {
        // The old panel is told while its view is still in place. The loaded check keeps view()
        // from building a layout just to remove it.
        module_->unitWillRemove();
        if (module_->isViewLoaded())
            module_->view()->removeFromSuperview();
        module_.reset();
    }
    // The panel knows its unit before it names its layout: some panels name it by edition.
    panel->setUnit(self());
    std::string nib = panel->moduleNibName();
    // On a tablet only layouts starting with Amp or CorvaneAmp take the prefix, so a name like
    // AmpX becomes iPad_AmpX while StompEmpty stays as it is. The name must be final before
    // initWithNibName, as view() below loads by it.
    if (isPad() && (startsWith(nib, "Amp") || startsWith(nib, "CorvaneAmp")))
        nib = "iPad_" + nib;
    panel->initWithNibName(nib);
    // The phone's strip outlives the panels, so it is switched on or off at each swap. For the
    // empty stomp the level and display turn transparent, and the bypass is set to 0 before it is
    // disabled so that it does not keep the last model's state.
    if (levelAndBypass_ && levelAndBypass_->isViewLoaded()) {
        const bool empty = nib == "StompEmpty";
        if (const auto& level = levelAndBypass_->level()) {
            level->setEnabled(!empty);
            level->setAlpha(empty ? 0.0f : 1.0f);
        }
        if (const auto& bypass = levelAndBypass_->bypass()) {
            if (empty)
                bypass->setValue(0);
            bypass->setEnabled(!empty);
        }
        if (const auto& display = levelAndBypass_->display())
            display->setAlpha(empty ? 0.0f : 1.0f);
    }
    module_ = panel;
    const auto shown = module_->view();
    Rect frame = shown->frame();
    frame.origin = isPad() && section_ == ChainSections::kAmp ? Point{0, 0} : Point{0, kSelectorBand};
    shown->setFrame(frame);
    if (popoverOpener_)
        popoverOpener_->setText(stompAmpSelectorButtonName(model));
    if (container_)
        container_->addSubview(shown);
    if (!product_->is4InchDisplay())
        shown->setClipsToBounds(true);
    // container_ was added above the layout's own views, so the opener is raised again to stay
    // visible and touchable where they overlap.
    if (popoverOpener_)
        view()->bringSubviewToFront(popoverOpener_);
}

// Shows the engine's bypass row on the one switch the device uses: the level strip's on a phone,
// the panel's own with its LED on a tablet. It only reads from the engine.
void UnitViewController::reflectBypassMirror()
{
    if (!module_)
        return;
    const auto bypass = module_->bypassSwitch();
    const auto mirror = [this](float value) {
        if (levelAndBypass_ && levelAndBypass_->bypass())
            levelAndBypass_->bypass()->setValue(value);
    };
    if (section_ == ChainSections::kAmp) {
        const float v = IRigControls::shared().rowPosition({ChainSections::kAmp, ChainSections::kAmpBypassRow});
        // Only exactly 1 counts as on for the amp; a row at 0.5 shows as 0.
        const float on = v == 1.0f ? 1.0f : 0.0f;
        if (!isPad()) {
            mirror(on);
        } else if (bypass) {
            bypass->setValue(on);
            module_->showLedFor(v == 1.0f);
        }
        return;
    }
    // A stomp's bypass row is known only through its panel's switch tag, so even on a phone, where
    // the strip shows the value, a panel without the switch leaves nothing to read.
    if (!bypass)
        return;
    const float value = IRigControls::shared().rowPosition({section_, bypass->tag()});
    if (!isPad()) {
        mirror(value);
    } else {
        bypass->setValue(value);
        module_->showLedFor(static_cast<int>(value) != 0);
    }
}

void UnitViewController::engineValuesToControls()
{
    if (module_)
        module_->engineValuesToControls();
    reflectBypassMirror();
}

// ---- the panel's road

void UnitViewController::focusedStompAmpControl(const std::shared_ptr<UXButton>& control)
{
    if (!control)
        return;
    // The engine is written first because focusedChangeToControl reads the name and display text
    // back from it; the other way round the old value would be shown.
    IRigControls::shared().setRow({section_, control->tag()}, control->value());
    focusedChangeToControl(control);
}

// Moves the instant link and the displayed value without writing to the engine. The control must
// not be null, as its tag names the row to display.
void UnitViewController::focusedChangeToControl(const std::shared_ptr<UXButton>& control)
{
    const auto main = mainViewController();
    if (isPad()) {
        if (main)
            main->setInstantLinkObject(control);
    } else if (levelAndBypass_) {
        levelAndBypass_->setLink(control);
    }
    if (main)
        main->displayInstantValue(IRigControls::shared().rowNameAndDisplay({section_, control->tag()}));
}

void UnitViewController::touchedStompAmpBypass(const std::shared_ptr<UXButton>& bypass)
{
    IRigControls::shared().setRow({section_, bypass->tag()}, bypass->value());
    if (levelAndBypass_ && levelAndBypass_->bypass())
        levelAndBypass_->bypass()->setValue(bypass->value());
    // The value is cut to an integer here, so the strip ends at 0 or 1: a value of 0.5 reaches the
    // engine as it is but leaves the strip at 0.
    reflectModuleBypass(static_cast<int>(bypass->value()) != 0);
}

void UnitViewController::reflectModuleBypass(bool bypassed)
{
    if (levelAndBypass_ && levelAndBypass_->bypass())
        levelAndBypass_->bypass()->setValue(bypassed ? 1.0f : 0.0f);
}

void UnitViewController::tiltChanged(float tilt)
{
    if (module_)
        module_->tiltChanged(tilt);
}

void UnitViewController::onMidiGuiParameterChanged(int parameter)
{
    if (module_)
        module_->onMidiGuiParameterChanged(parameter);
}

void UnitViewController::onMidiGuiParameterAutomated(int parameter)
{
    if (module_)
        module_->onMidiGuiParameterAutomated(parameter);
}

// ---- the phone strip

void UnitViewController::scrollerGoToButtonUnitPositionAnimated(bool animated)
{
    const auto& visible = selector_->visibleItems();
    // The position may be out of date when the visible items have changed; out of range it is
    // ignored and the strip stays where it is.
    if (unitPos_ < 0 || unitPos_ >= static_cast<int>(visible.size()) || !scroll_)
        return;
    const auto& button = visible[static_cast<std::size_t>(unitPos_)]->theButton;
    // The button's left edge becomes the scroll offset, so the item lines up with the strip's left
    // end.
    if (button)
        scroll_->setContentOffset({button->frame().origin.x, 0}, animated);
}

void UnitViewController::scrollerPositionAtSelectedAnimated(bool animated)
{
    const auto& visible = selector_->visibleItems();
    int position = 0;
    for (std::size_t k = 0; k < visible.size(); ++k)
        if (visible[k]->selectorIndex == selector_->selected())
            position = static_cast<int>(k);
    // With 10 visible items the last position is 7, so a selection at 8 scrolls to 7 and one at 2
    // to 2. With two items it would be -1, and the outer max brings it to 0. A selected model that
    // is not visible also leads to 0.
    const int last = static_cast<int>(visible.size()) - kItemsSharingLastPosition;
    unitPos_ = std::max(0, std::min(last, position));
    scrollerGoToButtonUnitPositionAnimated(animated);
}

void UnitViewController::scrollerGoLeft()
{
    // Three or fewer visible items leave nowhere to scroll. Otherwise the steps wrap round: with
    // 10 items, left from 0 goes to 7, and right from 7 goes back to 0.
    const int last = static_cast<int>(selector_->visibleItems().size()) - kItemsSharingLastPosition;
    if (last <= 0)
        return;
    unitPos_ = unitPos_ < 1 ? last : unitPos_ - 1;
    scrollerGoToButtonUnitPositionAnimated(true);
}

void UnitViewController::scrollerGoRight()
{
    const int last = static_cast<int>(selector_->visibleItems().size()) - kItemsSharingLastPosition;
    if (last <= 0)
        return;
    unitPos_ = unitPos_ < last ? unitPos_ + 1 : 0;
    scrollerGoToButtonUnitPositionAnimated(true);
}

// ---- the tablet popover

void UnitViewController::openPopoverSelector()
{
    if (!isPad() || !popoverOpener_)
        return;
    popoverOpener_->setSelected(true);
    popover_ = PopoverController::make(popoverContent_);
    popover_->setPopoverContentSize(selector_->frame().size);
    popover_->setDelegate(self());
    // An opener low in the view has the popover above it with the arrow down, a higher one below
    // it: y 400 gives down, y 300 still gives up.
    const unsigned arrow = popoverOpener_->frame().origin.y > kOpenerArrowFlipY ? kPopoverArrowDown : kPopoverArrowUp;
    popover_->presentFromRect(popoverOpener_->frame(), *view(), arrow, true);
}

// Handles a dismissal that selectorTouched did not start. The opener is released and the popover
// closed here without animation, so the answer is false: nothing is left for the popover
// controller to dismiss.
bool UnitViewController::popoverControllerShouldDismissPopover(PopoverController& popover)
{
    if (popoverOpener_)
        popoverOpener_->setSelected(false);
    popover.dismiss(false);
    return false;
}

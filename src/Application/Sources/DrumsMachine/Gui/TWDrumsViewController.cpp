/*
 * Builds the drum screen, ties its parts together and keeps them showing what the drum machine
 * model reports. Loading the view builds and wires the parts; showing it, through
 * viewInPopoverDidShow or drumsVisible, claims the model's delegate slot and starts the timer
 * behind tick. From then on the model's callbacks refresh the buttons, the rotary and two sequence
 * strips, one owned here and one external. The callbacks check that the view is loaded before
 * touching parts, because releaseObjects drops them while the controller lives on.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsViewController.h"

#include "Application/Sources/DrumsMachine/Gui/ObjectFinder.h"
#include "MTK/Nxux/LocaleFreeNumbers.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>

namespace UI = Platform::UI;

namespace {

constexpr float kPadWidth = 330, kPadHeight = 535;
constexpr float kPhoneWidth = 320, kPhoneHeight = 483;
constexpr float kSequenceHeight = 70;
constexpr float kInfoHeight = 120;
constexpr float kBottomBarHeight = 44;
constexpr UI::Rect kSnareFrame{-20.5f, -19, 179, 179};

// The commands the screen's controls send, by name.
void registerActions()
{
    // The static's initialiser runs once per process, so later controllers reuse the same
    // registrations.
    [[maybe_unused]] static const bool registered = [] {
        using Command = void (TWDrumsViewController::*)();
        const std::pair<const char*, Command> commands[] = {
            {"onTogglePlay", &TWDrumsViewController::onTogglePlay},
            {"onChangeLoopStatus", &TWDrumsViewController::onChangeLoopStatus},
            {"onRandomize", &TWDrumsViewController::onRandomize},
            {"onToggleCymbal", &TWDrumsViewController::onToggleCymbal},
            {"onToggleView", &TWDrumsViewController::onToggleView},
            {"onToggleMixView", &TWDrumsViewController::onToggleMixView},
            {"onTapTempo", &TWDrumsViewController::onTapTempo},
            {"onCancelBpmPickerRequest", &TWDrumsViewController::onCancelBpmPickerRequest},
        };
        auto& registry = UI::ClassRegistry::shared();
        registry.defineClass("TWDrumsViewController", "PopoverInMainView");
        for (const auto& [selector, command] : commands)
            registry.addAction("TWDrumsViewController", selector, [command](UI::Responder& target, UI::Control*) {
                // A target of another class fails the cast and the command is dropped.
                if (auto* screen = dynamic_cast<TWDrumsViewController*>(&target))
                    (screen->*command)();
            });
        return true;
    }();
}

} // namespace

TWDrumsViewController::TWDrumsViewController(Setup setup, Platform::AlertSink& alerts, NXRandom& random)
    : setup_(setup), random_(random), alert_(alerts)
{
    // Has to come before wireControls, which refers to the commands by these names.
    registerActions();
}

TWDrumsViewController::~TWDrumsViewController()
{
    // The model holds a plain pointer to its delegate, which would dangle once this object is
    // gone.
    releaseModel();
    if (listView_)
        listView_->dismissObject();
}

UI::Size TWDrumsViewController::popoverContentSize() const
{
    return setup_.pad ? UI::Size{kPadWidth, kPadHeight} : UI::Size{kPhoneWidth, kPhoneHeight};
}

void TWDrumsViewController::loadView()
{
    const UI::Size size = popoverContentSize();
    setView(UI::View::make(UI::Rect(0, 0, size.width, size.height)));
    buildViews();
}

// The screen's views, top to bottom: the hidden title bar, the selector's base (the two
// faces in the animation view, the info view over them, the sequence strip under them), the
// buttons' holders in the bottom bar, and the overlays made when needed.
void TWDrumsViewController::buildViews()
{
    const UI::Rect bounds = view()->bounds();
    // Four-inch phones share the tall variants of the parts with the pad.
    const bool tall = setup_.pad || setup_.fourInch;
    titleBar_ = UI::View::make(UI::Rect(0, 0, bounds.width(), 44));
    view()->addSubview(titleBar_);
    base_ = UI::View::make(UI::Rect(0, 44, bounds.width(), 446));
    view()->addSubview(base_);

    animationView_ = UI::View::make(UI::Rect(0, 0, bounds.width(), 380));
    base_->addSubview(animationView_);
    rotaryController_ = std::make_shared<TWDrumsRotaryController>(
        TWDrumsRotaryController::Setup{{kPhoneWidth, kPhoneWidth}, tall, setup_.screenScale});
    previewManager_ = std::make_shared<TWDrumsPreviewManager>();
    rotaryView_ = rotaryController_->view();
    rotaryView_->setFrame(animationView_->bounds());
    animationView_->addSubview(rotaryView_);
    // Made at the rotary's size but not added here: the animation view starts with the rotary face
    // alone.
    listView_ = TWDrumsListView::make(animationView_->bounds());

    mixView_ = TWDrumsMixView::make(UI::Rect(0, 0, kPhoneWidth, kPhoneWidth), {tall, setup_.pad, setup_.screenScale});
    infoView_ = TWDrumsInfoView::make(UI::Rect(85, 90, 150, kInfoHeight), tall);
    base_->addSubview(infoView_);
    magicSnare_ = MagicSnare::make(UI::Rect(0, 0, 150, 150), tall);
    infoView_->addSubview(magicSnare_);

    sequenceScrollView_ = SequenceScrollView::make(UI::Rect(0, 380, bounds.width(), kSequenceHeight));
    base_->addSubview(sequenceScrollView_);

    // The bar gets no parent here; viewInPopoverDidShow puts it in this screen's view,
    // drumsVisible in the main view.
    bottomBar_ = std::make_shared<TWDrumsBottomBar>();
    bottomBar_->setFrame(UI::Rect(0, 0, kPhoneWidth, kBottomBarHeight));
    bottomMask_ = UI::View::make(bottomBar_->bounds());
    bottomMask_->setBackgroundColor(UI::Color::white(0, 0.5f));
    bottomMask_->setHidden(true);
    bottomBar_->setMask(bottomMask_);
    // Four equal holders of 80 points, starting at 0, 80, 160 and 240.
    const float holder = kPhoneWidth / 4;
    loopButtonView_ = UI::View::make(UI::Rect(0, 0, holder, kBottomBarHeight));
    transportButtonView_ = UI::View::make(UI::Rect(holder, 0, holder, kBottomBarHeight));
    mixButtonView_ = UI::View::make(UI::Rect(2 * holder, 0, holder, kBottomBarHeight));
    cymbalButtonView_ = UI::View::make(UI::Rect(3 * holder, 0, holder, kBottomBarHeight));
    for (const auto& part : {loopButtonView_, transportButtonView_, mixButtonView_, cymbalButtonView_})
        bottomBar_->addSubview(part);
    // Added after the holders so that it lies over all four when showMask reveals it.
    bottomBar_->addSubview(bottomMask_);

    loopButton_ = TWDrumsLoopButton::make(UI::Rect(20, 2, 40, 40));
    loopButtonView_->addSubview(loopButton_);
    transportButton_ = TWDrumsTransportButton::make(transportButtonView_->bounds());
    transportButtonView_->addSubview(transportButton_);
    mixButton_ = std::make_shared<UXSwitch>();
    mixButton_->setFrame(UI::Rect(20, 2, 40, 40));
    mixButtonView_->addSubview(mixButton_);
    cymbalButton_ = UI::Button::make(UI::Rect(20, 2, 40, 40));
    cymbalButtonView_->addSubview(cymbalButton_);

    // The selector's own buttons sit on the base, each in its holder.
    auto holderOn = [this](const UI::Rect& frame) {
        auto holderView = UI::View::make(frame);
        base_->addSubview(holderView);
        return holderView;
    };
    auto tapHolder = holderOn(UI::Rect(4, 4, 60, 60));
    tapTempoButton_ = TWDrumsTapTempoButton::make(tapHolder->bounds());
    tapHolder->addSubview(tapTempoButton_);
    listButton_ = std::make_shared<TWDrumsButton>();
    listButton_->setFrame(UI::Rect(0, 0, 44, 44));
    holderOn(UI::Rect(bounds.width() - 48, 4, 44, 44))->addSubview(listButton_);
    randomizeButton_ = std::make_shared<TWDrumsButton>();
    randomizeButton_->setFrame(UI::Rect(0, 0, 44, 44));
    holderOn(UI::Rect(bounds.width() - 48, 52, 44, 44))->addSubview(randomizeButton_);

    progressView_ = TWDrumsModalProgressView::make(bounds);
    progressView_->setTapTempoButton(tapTempoButton_);
    bpmPicker_ = std::make_shared<TWDrumsBpmPicker>(tall);
    background_ = UI::ImageView::make();
}

void TWDrumsViewController::viewDidLoad()
{
    view()->setClipsToBounds(false);
    isVisibleOnSubscroll_ = false;
    // Both strips start empty; continueLoadingAndRunning fills them from the model's slots when
    // the sounds are ready.
    sequenceScrollView_->emptyView();
    if (const auto external = external_.lock())
        external->emptyView();
    sequenceScrollView_->setAcceptsNewItems(true);
    sequenceScrollView_->setCanResortItems(true);
    sequenceScrollView_->setMustKeepItems(false);
    sequenceScrollView_->setDeletesOnSwipe(true);

    // Both timers call back through a plain `this`, which is why releaseObjects and the hiding
    // paths have to deal with them. The tick timer is put on the run loop only when the screen
    // shows.
    timer_ = NXTimer::createOnTarget([this] { tick(); }, kTickSeconds);
    holdBpmPicker_ = NXTimer::createOnTarget([this] { onOpenBpmPicker(); }, kHoldBpmPickerSeconds);

    if (setup_.pad || setup_.fourInch)
        magicSnare_->setFrame(kSnareFrame);
    if (!setup_.pad)
        sequenceScrollView_->setClipsToBounds(true);

    // The links have to be in place before the refresh below, which already drives the rotary and
    // the list.
    wireControls();
    if (dm_ && dm_->areSoundsLoaded()) {
        // Set before the refresh, whose last step, onDrumMachineRefreshProject, reads this flag
        // and selects the model's current style on the rotary.
        dm_->setResetSubCategory(true);
        continueLoadingAndRunning();
    } else {
        // Remembered for drumsVisible, which runs the sounds-loaded step once the model has them.
        wantsSounds_ = true;
    }
    refreshMixViewButtons();
}

// The links between the screen's parts: who tells whom. Everything holds this controller
// weakly.
void TWDrumsViewController::wireControls()
{
    // Handing out shared pointers to itself needs a controller already owned by one, so this
    // cannot run from the constructor.
    rotaryController_->setFilesDelegate(selfAs<TWDrumsFilesDelegate>());
    rotaryController_->setDragDelegate(selfAs<DragAndDropEventDelegate>());
    rotaryController_->setPreviewManager(previewManager_);
    previewManager_->setController(selfAs<ITWDrumsViewController>());
    previewManager_->setRotaryController(rotaryController_);
    listView_->setDelegate(selfAs<TWDrumsFilesDelegate>());
    listView_->setPatternLinks(selfAs<DragAndDropEventDelegate>(), previewManager_, rotaryController_->previewSwitch());
    mixView_->setDelegates(selfAs<TWArcButtonDelegate>(), selfAs<TWArcSliderDelegate>());
    progressView_->setDelegate(selfAs<TWDrumsModalProgressViewDelegate>());
    infoView_->setDelegate(selfAs<TWDrumsEraserDelegate>());
    magicSnare_->setDelegate(infoView_);
    bpmPicker_->setDelegate(selfAs<TWDrumsBpmPickerDelegate>());

    // A press on the tap-tempo button taps and arms the picker; letting go disarms it.
    const auto self = shared_from_this();
    // The strings must match the names in registerActions exactly. The two switches report a
    // changed value, the plain buttons a touch.
    transportButton_->toggleSwitch()->addTarget(self, "onTogglePlay", UI::kValueChanged);
    tapTempoButton_->addTarget(self, "onTapTempo", UI::kTouchDown);
    // All three ways a touch can end are listed; a missing one would leave the hold timer armed
    // after the finger has gone.
    tapTempoButton_->addTarget(self, "onCancelBpmPickerRequest",
                               UI::kTouchUpInside | UI::kTouchUpOutside | UI::kTouchCancel);
    listButton_->addTarget(self, "onToggleView", UI::kTouchUpInside);
    listView_->flipButton()->addTarget(self, "onToggleView", UI::kTouchUpInside);
    randomizeButton_->addTarget(self, "onRandomize", UI::kTouchUpInside);
    loopButton_->addTarget(self, "onChangeLoopStatus", UI::kTouchUpInside);
    cymbalButton_->addTarget(self, "onToggleCymbal", UI::kTouchUpInside);
    mixButton_->addTarget(self, "onToggleMixView", UI::kValueChanged);
}

void TWDrumsViewController::setDrumMachine(DrumMachine* model)
{
    if (model == dm_)
        return;
    // Runs while dm_ still points to the old model, whose delegate it clears. The new model is not
    // claimed here but when the screen next shows; null simply leaves the screen without a model.
    releaseModel();
    dm_ = model;
}

void TWDrumsViewController::claimModel()
{
    if (dm_)
        dm_->delegate = this;
}

void TWDrumsViewController::releaseModel()
{
    // Another delegate may have taken the slot since; it is left in place.
    if (dm_ && dm_->delegate == this)
        dm_->delegate = nullptr;
}

// Not the base's rule (any view out of a window goes): the parts serve the studio's lane
// while the panel is closed, so the view goes only with them.
void TWDrumsViewController::didReceiveMemoryWarning()
{
    // On the pad a view without a superview counts as closed. On the phone the subscroll flag
    // decides instead. A shown studio keeps the view in either case.
    if (isViewLoaded() && !isStudioShown() && (setup_.pad ? !view()->superview() : !isVisibleOnSubscroll_)) {
        // The parts go first, then the root view; clearing it makes isViewLoaded false, so the
        // callbacks stop reaching for parts and the next use of the view builds everything again.
        releaseObjects();
        view()->removeFromSuperview();
        setView(nullptr);
    }
}

// Every part of the view, both timers, the pending calls and the groove nodes; the model's
// callbacks go back to no one until the screen shows again.
void TWDrumsViewController::releaseObjects()
{
    // Silences the model before the parts its callbacks use disappear.
    releaseModel();
    // A pending clearInfoMessage would otherwise still arrive after the teardown.
    delayed_.cancelAll();
    timer_.reset();
    holdBpmPicker_.reset();
    if (listView_)
        listView_->dismissObject();
    // The bar may sit in the main view, so removing this screen's root view would not take it
    // along.
    if (bottomBar_)
        bottomBar_->removeFromSuperview();
    if (bpmPicker_ && bpmPicker_->isViewLoaded())
        bpmPicker_->view()->removeFromSuperview();
    // The chosen style and substyle go too, so the library's lower levels read as empty until a
    // new choice is made.
    subcategories_.reset();
    patterns_.reset();
    sequenceScrollView_.reset();
    rotaryController_.reset();
    previewManager_.reset();
    rotaryView_.reset();
    listView_.reset();
    animationView_.reset();
    mixView_.reset();
    infoView_.reset();
    progressView_.reset();
    magicSnare_.reset();
    bpmPicker_.reset();
    transportButton_.reset();
    tapTempoButton_.reset();
    listButton_.reset();
    randomizeButton_.reset();
    loopButton_.reset();
    cymbalButton_.reset();
    mixButton_.reset();
    for (auto* part : {&mixButtonView_, &cymbalButtonView_, &loopButtonView_, &transportButtonView_, &bottomMask_,
                       &base_, &titleBar_})
        part->reset();
    bottomBar_.reset();
    background_.reset();
    isVisibleOnSubscroll_ = false;
}

bool TWDrumsViewController::isStudioShown() const
{
    const auto host = screenHost_.lock();
    return host && host->isStudioShown();
}

void TWDrumsViewController::viewWillAppear(bool) { viewInPopoverDidShow(); }

void TWDrumsViewController::viewInPopoverDidShow()
{
    // With an offset set, the bar belongs in the main view, where drumsVisible places it; adding
    // it here would pull it out of there.
    if (bottomBarOffset_ != 0)
        return;
    view()->addSubview(bottomBar_);
    view()->sendSubviewToBack(bottomBar_);
    // Two levels above must not clip either, since on the pad the bar reaches past the view: 498 +
    // 44 = 542 against a height of 535.
    if (auto super = view()->superview()) {
        super->setClipsToBounds(false);
        if (auto superSuper = super->superview())
            superSuper->setClipsToBounds(false);
    }
    if (setup_.pad)
        layOutForPad();
    else {
        base_->setFrame(UI::Rect(base_->frame().origin.x, base_->frame().origin.y, base_->frame().width(), 450));
        titleBar_->setHidden(true);
    }
    sequenceScrollView_->setClipsToBounds(true);
    claimModel();
    timer_->runInRunLoopCommonModes();

    if (dm_ && dm_->areSoundsLoaded()) {
        const auto external = external_.lock();
        // Read before the refresh, which empties and refills the external strip with new views.
        // Only the index survives, so the selection is repeated on the new view there, provided
        // the index is still in range.
        const int selected = external ? external->onGetSelectedItemIndex() : kNoSelectedItem;
        continueLoadingAndRunning();
        if (external && selected != kNoSelectedItem && selected >= 0 &&
            selected < static_cast<int>(external->items().size()))
            onItemHasBeenSelected(*external->items()[static_cast<std::size_t>(selected)]);
    }
}

void TWDrumsViewController::layOutForPad()
{
    const UI::Rect bounds = view()->bounds();
    bottomBar_->setFrame(UI::Rect(5, bounds.height() - 37, bottomBar_->frame().width(), bottomBar_->frame().height()));
    view()->setBackgroundColor(std::nullopt);
    background_->setImage(UI::LayoutLoader::shared().imageNamed(kBackgroundImage));
    background_->setFrame(UI::Rect(0, 0, kPadWidth, kPadHeight));
    view()->addSubview(background_);
    // Sent back after the bar was, so the picture ends up behind the bar and not over it.
    view()->sendSubviewToBack(background_);
    titleBar_->setHidden(true);

    const bool studio = isStudioShown();
    // The studio layout lowers the base by 20 and shortens it by as much, so its bottom stays at
    // 490 either way (64 + 426, 44 + 446).
    const float baseY = studio ? 64 : 44, baseHeight = studio ? 426 : 446;
    const float animationHeight = studio ? 406 : 380;
    // An empty option keeps the part's present value; x and width are never changed.
    auto with = [](const UI::View::Ptr& part, std::optional<float> y, std::optional<float> height) {
        const UI::Rect f = part->frame();
        part->setFrame(UI::Rect(f.origin.x, y.value_or(f.origin.y), f.width(), height.value_or(f.height())));
    };
    with(base_, baseY, baseHeight);
    with(infoView_, 90, std::nullopt);
    with(animationView_, std::nullopt, animationHeight);
    // In the studio the strip gets no height, and as the caller then clips it, its items do not
    // show.
    with(sequenceScrollView_, animationHeight, studio ? 0 : kSequenceHeight);
}

void TWDrumsViewController::viewInPopoverWillHide()
{
    if (const auto host = screenHost_.lock())
        host->drumsPopoverClosed();
    // Mirrors viewInPopoverDidShow: with an offset set the timer was started by drumsVisible,
    // which also stops it.
    if (bottomBarOffset_ == 0) {
        if (timer_)
            timer_->stop();
        if (holdBpmPicker_)
            holdBpmPicker_->stop();
    }
    rotaryController_->turnAllButtonsOff();
}

void TWDrumsViewController::viewInPopoverDidHide()
{
    if (const auto& main = mainViewController(); main && setup_.pad)
        main->displayHelpTipsIfNecessary();
}

void TWDrumsViewController::drumsVisible(bool visible)
{
    // Repeated calls with the same state do nothing, so the model is not claimed or refreshed
    // twice.
    if (visible == isVisibleOnSubscroll_)
        return;
    isVisibleOnSubscroll_ = visible;
    // Called for its effect alone: the parts used below exist only once the view is loaded.
    if (!isViewLoaded())
        view();
    if (!visible) {
        // Hidden, the screen gives up the model's callbacks and the tick, but keeps its parts for
        // a quick return.
        releaseModel();
        timer_->stop();
        bottomBar_->removeFromSuperview();
        return;
    }
    if (setup_.fourInch) {
        const UI::Rect f = infoView_->frame();
        infoView_->setFrame(UI::Rect(f.origin.x, 90, f.width(), f.height()));
    }
    if (const auto& main = mainViewController()) {
        // The bar moves into the main view, at the offset that viewInPopoverDidShow tests for.
        bottomBar_->setFrame(UI::Rect(0, bottomBarOffset_, bottomBar_->frame().width(), bottomBar_->frame().height()));
        main->view()->addSubview(bottomBar_);
    }
    claimModel();
    timer_->runInRunLoopCommonModes();
    // If the sounds were missing when the view loaded, the first show that finds them runs the
    // loaded step once. Until then the wish stays set and nothing is refreshed.
    if (wantsSounds_) {
        if (dm_ && dm_->areSoundsLoaded()) {
            wantsSounds_ = false;
            onDrumMachineSoundsLoaded(dm_);
        }
    } else {
        continueLoadingAndRunning();
    }
}

void TWDrumsViewController::setExternalSequenceScrollView(const std::shared_ptr<SequenceScrollView>& strip)
{
    // Held weakly, so users lock it each time and accept its absence. The strip is not filled here
    // but at the next rebuild.
    external_ = strip;
}

std::shared_ptr<ScrollViewItem> TWDrumsViewController::newSlotView(const DrumMachineSequenceItem& slot)
{
    // The layout's item is preferred; without one a plain view of 58 by 60 is made.
    auto item = ObjectFinder::objectOfType<ScrollViewItem>("ScrollViewItem");
    if (!item)
        item = ScrollViewItem::make(UI::Rect(0, 0, 58, kSequenceHeight - 10));
    item->setupFromSequenceItem(slot);
    item->applyDelegate(selfAs<DragAndDropEventDelegate>());
    return item;
}

void TWDrumsViewController::clearAndRebuild()
{
    if (!isViewLoaded())
        return;
    const auto external = external_.lock();
    // Both strips are emptied before the model is checked, so losing the model clears the old
    // slots as well.
    sequenceScrollView_->emptyView();
    if (external)
        external->emptyView();
    if (!dm_)
        return;
    const auto& slots = dm_->sequenceList();
    for (std::size_t i = 0; i < slots.size(); ++i)
        sequenceScrollView_->addItem(newSlotView(slots[i]), static_cast<int>(i));
    // The external strip needs its own item views, since a view can have only one parent.
    if (external)
        for (std::size_t i = 0; i < slots.size(); ++i)
            external->addItem(newSlotView(slots[i]), static_cast<int>(i));
}

// ---- the model's callbacks

void TWDrumsViewController::continueLoadingAndRunning()
{
    // Replays the model's callbacks by hand to bring a fresh or returning screen up to date. The
    // project refresh comes last, after the strips are rebuilt, because it may change the rotary's
    // selection.
    onDrumMachineTransportChanged(dm_);
    onDrumMachineUpdatedBpm(dm_);
    onDrumMachineSequenceReloaded(dm_);
    onDrumMachineSequenceChanged(dm_);
    onLoopStatusChanged();
    onDrumMachineRefreshProject(dm_);
}

void TWDrumsViewController::onDrumMachineStartsRender(DrumMachine*)
{
    if (!isViewLoaded())
        return;
    progressView_->setFrame(view()->bounds());
    view()->addSubview(progressView_);
    // The transport stays locked for the whole render; onDrumMachineEndsRender unlocks it.
    transportButton_->transportButtonDisable();
}

void TWDrumsViewController::onDrumMachineRenderProgress(DrumMachine*, float progress)
{
    if (!isViewLoaded())
        return;
    // Clamped, then cut rather than rounded: 0.999 shows 99%, and 100% appears only at 1 or above.
    const int percent = static_cast<int>(std::clamp(progress, 0.0f, 1.0f) * 100.0f);
    infoView_->displayMessage("Processing...\n" + std::to_string(percent) + "% complete");
}

void TWDrumsViewController::onDrumMachineEndsRender(DrumMachine*)
{
    if (!isViewLoaded())
        return;
    progressView_->clear();
    transportButton_->transportButtonEnable();
    // The last progress message stays readable for a moment before it is cleared.
    delayed_.performAfterDelay(kClearMessageSeconds, [this] { clearInfoMessage(); });
}

void TWDrumsViewController::onDrumMachineTransportChanged(DrumMachine*)
{
    if (!isViewLoaded() || !dm_)
        return;
    const bool playing = dm_->isPlaying();
    // Previews and the list button are available only while the machine is stopped, so these take
    // the opposite of the playing state.
    rotaryController_->changePreviewEnabled(!playing);
    transportButton_->setTransportStatus(playing);
    listButton_->changeButtonStatus(!playing);
    listView_->syncToTransport(playing);
    sequenceScrollView_->resetCurrentBeat();
    sequenceScrollView_->enableAutoScroll();
    onLoopStatusChanged();
    // While recording, the mask covers the bar and the progress view covers the screen; any other
    // transport state takes both away.
    if (dm_->isRecording()) {
        bottomBar_->showMask();
        progressView_->showMessage("RECORDING");
        progressView_->setFrame(view()->bounds());
        view()->addSubview(progressView_);
    } else {
        bottomBar_->hideMask();
        progressView_->clear();
    }
}

// The model may report a reload after the change it made (a random song does): the rebuilt
// strips are laid out from the model's slots at once, not only at the next change.
void TWDrumsViewController::onDrumMachineSequenceReloaded(DrumMachine*)
{
    clearAndRebuild();
    onDrumMachineSequenceChanged(dm_);
    // The transport refresh comes after the rebuild so that the beat reset and auto-scroll apply
    // to the new items.
    onDrumMachineTransportChanged(dm_);
}

void TWDrumsViewController::onDrumMachineSequenceChanged(DrumMachine*)
{
    if (!isViewLoaded() || !dm_)
        return;
    // The external strip is brought in line here too, though this screen does not own it.
    if (const auto external = external_.lock())
        external->syncToEngineItems(dm_->sequenceList());
    sequenceScrollView_->syncToEngineItems(dm_->sequenceList());
}

void TWDrumsViewController::onDrumMachineUpdatedBpm(DrumMachine*)
{
    if (!isViewLoaded() || !dm_)
        return;
    // One decimal is always shown: 120 gives "120.0" and 92.46 gives "92.5".
    tapTempoButton_->displayBpm(Nxux::FormatNumber("%2.1f", dm_->currentBpm()));
    // The test avoids loading the picker's view just to refresh a number nobody sees.
    if (bpmPicker_->isViewLoaded())
        bpmPicker_->refreshBpmValue();
}

void TWDrumsViewController::onDrumMachineRefreshProject(DrumMachine*)
{
    if (!isViewLoaded() || !dm_)
        return;
    // A one-time request: the rotary goes to the model's style once and the flag is cleared, so
    // later refreshes leave the user's choice alone.
    if (dm_->resetSubCategory()) {
        rotaryController_->selectCategoryAtIndex(dm_->currentDisplayedStyle());
        dm_->clearResetSubCategory();
    }
    refreshMixViewButtons();
}

void TWDrumsViewController::tick()
{
    if (!isViewLoaded() || !dm_)
        return;
    const DrumMachine::DisplayBeat at = dm_->readDisplayBeat();
    transportButton_->setTransportProgress(TWDrumsTransportButton::progressText(at.bar, at.beat));
    // The slot highlight moves only during playback, while the position text and cursor follow the
    // model when stopped as well.
    if (dm_->isPlaying())
        sequenceScrollView_->hiliteSequenceItem(at.part);
    sequenceScrollView_->showCursorAtBeat(static_cast<int>(at.absBeat));
    // During a preview the info view is left alone, or each tick would overwrite it with the
    // song's slot.
    if (!isPreviewing_) {
        const auto& slots = dm_->sequenceList();
        // The part may lie outside the list, for example when the sequence is empty; the info view
        // is then given no file and -1 for bar and beat.
        if (at.part >= 0 && at.part < static_cast<int>(slots.size()))
            infoView_->updateInfo(slots[static_cast<std::size_t>(at.part)].snap->file(), at.bar, at.beat);
        else
            infoView_->updateInfo(nullptr, -1, -1);
    }
    // The beat light's opacity follows the audio level from tick to tick.
    infoView_->beatHilite()->setAlpha(dm_->audioLevel());
}

void TWDrumsViewController::clearInfoMessage()
{
    // Runs from a delayed call, so the info view may already have been released.
    if (infoView_)
        infoView_->displayMessage({});
}

// ---- the groove library's levels

std::vector<DrumMachineFile::Ptr> TWDrumsViewController::onTWDrumsFilesGetCategories()
{
    if (!dm_ || !dm_->filesRoot())
        return {};
    return dm_->filesRoot()->childs();
}

std::vector<DrumMachineFile::Ptr> TWDrumsViewController::onTWDrumsFilesGetSubcategories()
{
    return subcategories_ ? subcategories_->childs() : std::vector<DrumMachineFile::Ptr>{};
}

std::vector<DrumMachineFile::Ptr> TWDrumsViewController::onTWDrumsFilesGetPatterns()
{
    return patterns_ ? patterns_->childs() : std::vector<DrumMachineFile::Ptr>{};
}

void TWDrumsViewController::onTWDrumsFilesSetSubcategories(const DrumMachineFile::Ptr& style)
{
    if (dm_ && style) {
        const auto styles = onTWDrumsFilesGetCategories();
        // Nodes are compared by pointer, so only a node from the current root matches. Its index
        // goes to the model, from where onDrumMachineRefreshProject reads it back; an unknown
        // style leaves the index unchanged.
        if (const auto at = std::find(styles.begin(), styles.end(), style); at != styles.end())
            dm_->setCurrentDisplayedStyle(static_cast<int>(at - styles.begin()));
    }
    // Stored even without a model; null empties the substyle level.
    subcategories_ = style;
}

void TWDrumsViewController::onTWDrumsFilesSetPatterns(const DrumMachineFile::Ptr& substyle)
{
    if (isViewLoaded()) {
        // Same rule as in onDrumMachineTransportChanged: choosing a substyle must not re-enable
        // previews during playback.
        if (!isPlaying())
            rotaryController_->changePreviewEnabled(true);
        randomizeButton_->changeButtonStatus(true);
    }
    // Kept even when no view is loaded, so the pattern level is right once the screen appears.
    patterns_ = substyle;
}

/*
 * Runs the tools panel's page and keeps its tempo controls, metronome switch and embedded full
 * tuner in step with the shared engine services. The transport holds the tempo: taps, the fader
 * and the picker write it there, and updateMetronomeActiveAndBpm reads it back into the controls
 * when the panel loads and when it is told of a change in visibility. The constructor registers
 * the classes before loadView asks the layout loader for a page, and viewDidLoad then wires the
 * outlets by selector name. Most outlets may be null, so they are tested before use.
 */
#include "Application/Sources/Tools/ToolsViewController.h"
#include "Application/Sources/Contracts/IMainScreenEngine.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/Contracts/ITunerTools.h"
#include "Application/Sources/Editions/DeviceProbes.h"
#include "Application/Sources/Pitchwise/PitchwiseViewController.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "MTK/PhoneAudioDecoder/AudioFileConverter.h"
#include "Platform/UI/Constants.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <cmath>
#include <cstdio>

using namespace Platform::UI;

namespace {

// The standard edition's full and free tablet builds, whose mini tuner is the short one.
bool isStandardTablet(const std::string& edition)
{
    // The match is exact: any other identifier, even another tablet build's, selects the other
    // mini scale.
    return edition == "tonewellpadfull" || edition == "tonewellpadfree";
}

// T is deduced from the member pointer, so outlets of different widget classes go through the same
// call.
template <typename T>
void outlet(ClassRegistry& registry, const char* name, std::shared_ptr<T> ToolsViewController::*member)
{
    registry.addOutlet("ToolsViewController", name, member);
}

// Adds to the frame's present y, so calls accumulate; a null outlet is skipped.
void moveDownView(const View::Ptr& view, float amount)
{
    if (!view)
        return;
    Rect frame = view->frame();
    frame.origin.y += amount;
    view->setFrame(frame);
}

// Gives one decimal place: 120 becomes "BPM:120.0" and 97.46 becomes "BPM:97.5".
std::string bpmText(float bpm)
{
    char text[32];
    std::snprintf(text, sizeof text, "BPM:%1.1f", static_cast<double>(bpm));
    return text;
}

} // namespace

void ToolsViewController::registerClass(ClassRegistry& registry)
{
    using Self = ToolsViewController;
    registry.addClass<Self>("ToolsViewController", "PopoverInMainView");
    // A braced list of pairs needs a single element type, which is why the outlets are grouped by
    // widget class with one loop for each group.
    for (const auto& [name, member] :
         {std::pair{"tunerActive", &Self::tunerActive}, std::pair{"tunerMute", &Self::tunerMute},
          std::pair{"metronomeActive", &Self::metronomeActive}, std::pair{"demoPlay", &Self::demoPlay}})
        outlet(registry, name, member);
    outlet(registry, "tunerLevel", &Self::tunerLevel);
    outlet(registry, "barLevel", &Self::barLevel);
    for (const auto& [name, member] :
         {std::pair{"pitchwiseButton", &Self::pitchwiseButton}, std::pair{"tapButton", &Self::tapButton},
          std::pair{"demoChange", &Self::demoChange}})
        outlet(registry, name, member);
    for (const auto& [name, member] :
         {std::pair{"tunerNote", &Self::tunerNote}, std::pair{"tunerLabel", &Self::tunerLabel},
          std::pair{"bpmDisplay", &Self::bpmDisplay}, std::pair{"metronomeLabel", &Self::metronomeLabel},
          std::pair{"demoLabel", &Self::demoLabel}, std::pair{"demoDecodeLabel", &Self::demoDecodeLabel},
          std::pair{"titleLabel", &Self::titleLabel}})
        outlet(registry, name, member);
    for (const auto& [name, member] :
         {std::pair{"tunerLeftArrow", &Self::tunerLeftArrow}, std::pair{"tunerRightArrow", &Self::tunerRightArrow},
          std::pair{"tunerBackground", &Self::tunerBackground},
          std::pair{"tunerArrowsBackground", &Self::tunerArrowsBackground},
          std::pair{"bpmDisplayBackground", &Self::bpmDisplayBackground}})
        outlet(registry, name, member);
    for (const auto& [name, member] : {std::pair{"tunerSeparatorLine", &Self::tunerSeparatorLine},
                                       std::pair{"demoSeparatorLine", &Self::demoSeparatorLine}})
        outlet(registry, name, member);
    outlet(registry, "bpmDisplayButton", &Self::bpmDisplayButton);
    outlet(registry, "demoDecodeProgress", &Self::demoDecodeProgress);
    using Handler = void (Self::*)(Control*);
    // These selector strings are the ones viewDidLoad passes to addTarget, so a name changed here
    // has to change there as well. The list's type is spelled out because nested braces give the
    // compiler nothing to deduce it from.
    for (const auto& [selector, handler] : std::initializer_list<std::pair<const char*, Handler>>{
             {"onTunerActive", &Self::onTunerActive},
             {"onTunerMute", &Self::onTunerMute},
             {"onTapTempo", &Self::onTapTempo},
             {"onOpenBpmPicker", &Self::onOpenBpmPicker},
             {"onMetronomeLevelTouched", &Self::onMetronomeLevelTouched},
             {"onMetronomeActive", &Self::onMetronomeActive},
             {"onDemoPlay", &Self::onDemoPlay},
             {"onDemoChanged", &Self::onDemoChanged},
             {"onPitchwise", &Self::onPitchwise}})
        registry.addAction<Self>("ToolsViewController", selector, handler);
}

ToolsViewController::ToolsViewController() : ToolsViewController(Setup{}) {}

ToolsViewController::ToolsViewController(Setup setup)
    : setup_(std::move(setup)), panelReadout_(TunerScale::panel()),
      miniReadout_(TunerScale::mini(isStandardTablet(setup_.edition)))
{
    // A function-local static runs the registrations once per process, when the first panel is
    // built. The comma expression keeps them in the order written and ends in true to give the
    // static its value.
    static const bool registered =
        (registerWidgetClasses(ClassRegistry::shared()),
         PitchwiseViewController::registerClasses(ClassRegistry::shared()),
         BpmPickerViewController::registerClass(ClassRegistry::shared()), registerClass(ClassRegistry::shared()), true);
    (void)registered;
    // A tablet takes the shorter height whatever fourInch says; only a phone with fourInch set
    // gets the taller one.
    const float screenHeight = setup_.tablet || !setup_.fourInch ? Constants::kPhone35Height : Constants::kPhone4Height;
    pitchwise_ = std::make_shared<PitchwiseViewController>(setup_.defaults, screenHeight);
    bpmPickerViewController_ = std::make_shared<BpmPickerViewController>();
}

ToolsViewController::~ToolsViewController()
{
    // hasShared() is asked first so that a panel outliving the tuner services does not call on
    // them. The player's delegate is cleared only while it is still this panel, which leaves a
    // delegate set later by someone else in place.
    if (ITunerTools::hasShared())
        if (ISongPlayer* demo = ITunerTools::shared().demoPlayer(); demo && demo->delegate() == this)
            demo->setDelegate(nullptr);
    // The delayed calls for the next demo song and for the retired converter capture this, so none
    // may stay queued past this point.
    Platform::RunLoop::main().cancelPerforms(this);
}

void ToolsViewController::loadView()
{
    // Both phone sizes load the same page; viewDidLoad stretches it afterwards for the taller one.
    setView(LayoutLoader::shared().load(setup_.tablet ? "iPad_Tools" : "Tools", *this).root);
}

void ToolsViewController::viewDidLoad()
{
    // self() needs a shared_ptr that already owns the panel, which does not exist during
    // construction, so the tuner gets its parent here.
    pitchwise_->setParent(std::static_pointer_cast<IPitchwiseParent>(self()));
    const auto me = shared_from_this();
    const std::pair<std::shared_ptr<Control>, const char*> wiring[] = {{tunerActive, "onTunerActive"},
                                                                       {tunerMute, "onTunerMute"},
                                                                       {tapButton, "onTapTempo"},
                                                                       {bpmDisplayButton, "onOpenBpmPicker"},
                                                                       {metronomeActive, "onMetronomeActive"},
                                                                       {demoPlay, "onDemoPlay"},
                                                                       {demoChange, "onDemoChanged"},
                                                                       {pitchwiseButton, "onPitchwise"}};
    // A control the layout does not supply is skipped, so one table serves the tablet and the
    // phone page.
    for (const auto& [control, selector] : wiring)
        if (control)
            control->addTarget(me, selector, kTouchUpInside);
    if (barLevel)
        barLevel->addTarget(me, "onMetronomeLevelTouched", kValueChanged);

    if (ISongPlayer* demo = ITunerTools::shared().demoPlayer(); demo && demoPlay)
        demoPlay->setValue(demo->play() ? 1 : 0);
    // A stored choice outside 0 to 8 falls back to the first song, because the image and file
    // names are built from the index without a further check.
    const int stored = IAppServices::shared().userDefaults().IntegerForKey(kDemoIndexKey);
    currentDemoIndex_ = stored >= 0 && stored <= kAutoDemo ? stored : 0;
    applyDemoButtonImages();
    // The tuner bar only displays a reading, so it takes no touches.
    if (tunerLevel) {
        tunerLevel->setPrefersIntegerControlValues(true);
        tunerLevel->setUserInteractionEnabled(false);
    }
    updateMetronomeActiveAndBpm();
    animationTick();
    if (pitchwiseButton)
        pitchwiseButton->setHidden(DeviceProbes::isBrandedEdition(setup_.edition));
    if (setup_.fourInch && !setup_.tablet)
        moveControlsDownForTallPhone();
}

// Meant to run once per loaded view: the shifts are added to the current frames, and a second run
// would push everything down again.
void ToolsViewController::moveControlsDownForTallPhone()
{
    // The shifts grow from 10 points at the top to 88 at the bottom, spreading the extra height
    // between the groups. The picker's own shift lasts until onOpenBpmPicker gives it a new frame.
    const std::pair<float, std::vector<View::Ptr>> moves[] = {
        {10,
         {tunerLabel, pitchwiseButton, tunerNote, tunerBackground, tunerArrowsBackground, tunerLeftArrow,
          tunerRightArrow, tunerLevel}},
        {22, {tunerActive, tunerMute}},
        {27, {tunerSeparatorLine}},
        {34, {bpmDisplay, bpmDisplayButton, metronomeLabel}},
        {43, {barLevel, bpmDisplayBackground}},
        {50, {metronomeActive, tapButton}},
        {54, {demoSeparatorLine}},
        {66, {demoLabel}},
        {76, {demoPlay, demoChange, demoDecodeLabel, demoDecodeProgress}},
        {88, {bpmPickerViewController_->view()}}};
    for (const auto& [amount, views] : moves)
        for (const auto& moved : views)
            moveDownView(moved, amount);
    // The page itself is the tall phone's page, 88 points taller.
    Rect page = view()->frame();
    page.size.height += kTallPhoneGrowth;
    view()->setFrame(page);
}

// ---- tempo and metronome

void ToolsViewController::onTapTempo(Control*)
{
    // The first three taps of a series return false, so the tempo in force stays until the fourth.
    if (!tapper_.Tap())
        return;
    updateBpmTo(tapper_.CurrentBPM());
    if (setup_.tablet && mainViewController())
        mainViewController()->recorderUpdateBPMLabel();
}

// One picker object is reused for each opening. It is placed and added first, then refreshBpmValue
// turns its wheels to the tempo of that moment, so changes made since the last opening show.
void ToolsViewController::onOpenBpmPicker(Control*)
{
    bpmPickerViewController_->setDelegate(std::static_pointer_cast<BpmPickerDelegate>(self()));
    auto picker = bpmPickerViewController_->view();
    const auto main = mainViewController();
    // On a phone the picker goes over the main screen's view instead of this page; without a main
    // view it falls back to the panel's own.
    if (!setup_.tablet && main && main->view()) {
        picker->setFrame(BpmPickerViewController::phoneFrame(main->view()->bounds().height()));
        main->view()->addSubview(picker);
    } else {
        // Here y plus height comes to 443, so the picker's bottom edge meets the popover's,
        // whatever the phone height is.
        picker->setFrame(Rect(0, kPopoverHeight - Constants::kPhone4Height, kPopoverWidth, Constants::kPhone4Height));
        view()->addSubview(picker);
    }
    bpmPickerViewController_->refreshBpmValue();
}

void ToolsViewController::onMetronomeLevelTouched(Control*)
{
    if (!barLevel)
        return;
    // The inverse of the mapping in updateBpmTo: a fader at 0 gives 55, at 0.5 gives 147.5 and at
    // 1 gives 240. The text and the transport are set directly, which leaves the fader itself
    // alone while it is being touched.
    const float bpm = barLevel->value() * kBpmSpan + kMinBpm;
    if (bpmDisplay)
        bpmDisplay->setText(bpmText(bpm));
    IStudioTransport::shared().setBpm(bpm);
    if (setup_.tablet && mainViewController())
        mainViewController()->recorderUpdateBPMLabel();
}

void ToolsViewController::onMetronomeActive(Control*)
{
    const bool on = metronomeActive && metronomeActive->value() != 0;
    IStudioTransport::shared().setMetronomeActiveFromTools(on);
    const auto main = mainViewController();
    if (!setup_.tablet || !main)
        return;
    // If the recorder's metronome is animating, that animation is ended and the transport is told
    // off, overriding the request sent above. The recorder's button is updated last so that it
    // follows the final state.
    if (main->recorderMetronomeIsAnimating()) {
        main->recorderHandleMetronomeAnimation(false);
        IStudioTransport::shared().setMetronomeActiveFromTools(false);
    }
    main->recorderUpdateMetronomeButton();
}

void ToolsViewController::updateMetronomeActiveAndBpm()
{
    if (metronomeActive) {
        metronomeActive->setValue(IStudioTransport::shared().metronomeActiveFromTools() ? 1 : 0);
        // A metronome started elsewhere cannot be switched from here.
        metronomeActive->setEnabled(IStudioTransport::shared().metronomeActiveFromTools() ||
                                    IStudioTransport::shared().getMetronomeActive() == 0);
    }
    // updateBpmTo also writes to the transport, so a refresh hands back the tempo it has just
    // read.
    updateBpmTo(IStudioTransport::shared().getBpm());
    // An inter-app host owns the tempo while it is connected.
    const bool hostOwnsTempo = IMainScreenEngine::shared().isInterAppAudioConnected();
    const std::pair<std::shared_ptr<Control>, float> tempoControls[] = {
        {barLevel, kDimmedFaderAlpha}, {bpmDisplayButton, kDimmedFaderAlpha}, {tapButton, kDimmedTapAlpha}};
    for (const auto& [control, dimmed] : tempoControls)
        if (control) {
            control->setEnabled(!hostOwnsTempo);
            // The level follows touches whether enabled or not: it is made deaf as well.
            control->setUserInteractionEnabled(!hostOwnsTempo);
            control->setAlpha(hostOwnsTempo ? dimmed : 1.0f);
        }
}

// Brings the fader, the text and the transport to one tempo: 55 puts the fader at 0, 120 at about
// 0.35 and 240 at 1. Nothing is clamped here, so callers pass a tempo within that range. The main
// screen's label is not touched either; callers refresh it on a tablet.
void ToolsViewController::updateBpmTo(float bpm)
{
    if (barLevel)
        barLevel->setValue((bpm - kMinBpm) / kBpmSpan);
    if (bpmDisplay)
        bpmDisplay->setText(bpmText(bpm));
    IStudioTransport::shared().setBpm(bpm);
}

// Cancel in the picker arrives here too, carrying the tempo it opened with, and is applied like
// any other choice.
void ToolsViewController::didSelectBPM(float bpm)
{
    updateBpmTo(bpm);
    if (setup_.tablet && mainViewController())
        mainViewController()->recorderUpdateBPMLabel();
}

// ---- the full tuner and visibility

void ToolsViewController::onPitchwise(Control*)
{
    pitchwise_->setTunerOn(true);
    if (titleLabel)
        titleLabel->setText(kTunerTitle);
    auto tuner = pitchwise_->view();
    // On a tablet the tuner leaves room for the title and the footer: in a 443-point panel it gets
    // 443 - 44 - 32 = 367 points. On a phone it fills the page.
    Rect bounds = view()->bounds();
    if (setup_.tablet)
        bounds = Rect(bounds.minX(), bounds.minY() + kTabletTitleHeight, bounds.width(),
                      bounds.height() - kTabletTitleHeight - kFooterHeight);
    tuner->setFrame(bounds);
    // Told it appears, the full tuner shows its live page; added bare, it stayed black.
    pitchwise_->beginAppearanceTransition(true, false);
    view()->addSubview(tuner);
    pitchwise_->endAppearanceTransition();
    if (!pitchwise_->footerView)
        return;
    // The footer is pinned to the bottom edge, at y = 443 - 32 = 411 on a tablet. On a phone it is
    // added to the main view, so the height has to be the screen's and not this page's.
    const float height = setup_.tablet     ? kPopoverHeight
                         : setup_.fourInch ? Constants::kPhone4Height
                                           : Constants::kPhone35Height;
    pitchwise_->footerView->setFrame(Rect(0, height - kFooterHeight, kPopoverWidth, kFooterHeight));
    const auto main = mainViewController();
    if (!setup_.tablet && main && main->view())
        main->view()->addSubview(pitchwise_->footerView);
    else
        view()->addSubview(pitchwise_->footerView);
}

// Restores the panel's title only; the tuner's view and footer are not touched here.
void ToolsViewController::pitchwiseClosed()
{
    if (titleLabel)
        titleLabel->setText(kTitle);
}

void ToolsViewController::toolsVisible(bool visible)
{
    if (ISongPlayer* demo = ITunerTools::shared().demoPlayer(); visible && demo && demoPlay)
        demoPlay->setValue(demo->play() ? 1 : 0);
    updateMetronomeActiveAndBpm();
    // isViewLoaded() comes first so that the check itself does not load a tuner that was never
    // opened; having a superview then means it is embedded. Its footer needs hiding separately
    // because on a phone it sits in the main view, outside this page.
    if (pitchwise_->isViewLoaded() && pitchwise_->view()->superview()) {
        if (pitchwise_->footerView)
            pitchwise_->footerView->setHidden(!visible);
        ITunerTools::shared().bypassBasicTuner(true);
    }
    // Runs after the block above on purpose: when the panel hides with the full tuner embedded,
    // the last call wins and the basic tuner is not left bypassed.
    if (!visible)
        ITunerTools::shared().bypassBasicTuner(false);
}

// Closing the popover triggers the basic tuner with false and lifts its bypass, even if the full
// tuner is still embedded.
void ToolsViewController::viewInPopoverDidHide()
{
    tunerRemoteTriggerWithValue(false);
    ITunerTools::shared().bypassBasicTuner(false);
    if (setup_.tablet && mainViewController())
        mainViewController()->displayHelpTipsIfNecessary();
}

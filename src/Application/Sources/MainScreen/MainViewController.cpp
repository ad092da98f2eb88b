/*
 * Runs the main screen: it owns the panels, the stomp and amp units and the studio controllers,
 * and connects them to the engine, the transport and the drum machine. create() constructs the
 * object and then calls initialise(), which starts the engine, makes the panels and units and
 * begins loading the project. The views come later: loadView() builds them and viewDidLoad() wires
 * the buttons, puts up the splash and attaches the units. A tablet stacks the units on one view,
 * while a phone puts them on pages of a scroller driven by a selector.
 */
#include "Application/Sources/MainScreen/MainViewController.h"
#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Contracts/IAppServices.h"

#include "Application/Sources/Contracts/IDrumMachineHost.h"
#include "Application/Sources/Contracts/IMainScreenEngine.h"
#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/MainScreen/MainScreenStartup.h"
#include "Application/Sources/MainScreen/TWTooltips.h"
#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/Presets/WeakMainViewController.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "MTK/Nxux/Widgets/UXTouchMask.h"
#include "Platform/UI/Gestures/TapGestureRecognizer.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <iostream>
#include <iterator>

using namespace Platform::UI;

namespace {

// Width of one phone page in the scroller; page offsets are multiples of it.
constexpr float kPage = 320;

} // namespace

// Pairs selector texts with methods. create() registers them and viewDidLoad() binds buttons to
// the same texts, so a new footer button needs an entry in both places, spelt alike, colon
// included.
const std::vector<std::pair<const char*, void (MainViewController::*)()>>& MainViewController::footerActions()
{
    static const std::vector<std::pair<const char*, void (MainViewController::*)()>> actions = {
        {"helpPressed:", &MainViewController::helpPressed},
        {"onRigOpen", &MainViewController::onRigOpen},
        {"onPresetsOpen", &MainViewController::onPresetsOpen},
        {"onShowMidiBrowser", &MainViewController::onShowMidiBrowser},
        {"onToolsOpen", &MainViewController::onToolsOpen},
        {"onSongOpen", &MainViewController::onSongOpen},
        {"onDrumsOpen", &MainViewController::onDrumsOpen},
        {"onShowRecorder", &MainViewController::onShowRecorder},
        {"onShowStudio", &MainViewController::onShowStudio},
        {"onMenuOpen", &MainViewController::onMenuOpen},
        {"onMiniTunerTouch", &MainViewController::onMiniTunerTouch},
        {"onSlideForMoreTouched", &MainViewController::onSlideForMoreTouched}};
    return actions;
}

std::shared_ptr<MainViewController> MainViewController::create(const ProductUI& product,
                                                               std::function<void()> afterPlay)
{
    // A function-local static runs the registration once per process, however many main screens
    // are created.
    static const bool registered = [] {
        auto& registry = ClassRegistry::shared();
        registry.defineClass("MainViewController", "ViewController");
        for (const auto& [selector, method] : footerActions())
            registry.addAction("MainViewController", selector, [method = method](Responder& target, Control*) {
                // The action receives a general responder; one that is not a main screen is
                // ignored.
                if (auto* main = dynamic_cast<MainViewController*>(&target))
                    (main->*method)();
            });
        return true;
    }();
    (void)registered;
    // Two steps, because initialise() calls shared_from_this(), which works only once a shared_ptr
    // owns the object and so cannot be used in the constructor.
    std::shared_ptr<MainViewController> controller(new MainViewController(product));
    controller->initialise(std::move(afterPlay));
    return controller;
}

// Asks about drums and studio support before initialise() has started the engine, so those answers
// must not depend on initEngine().
MainViewController::MainViewController(const ProductUI& product)
    : product_(product), tablet_(product.idiomIsPad()), fourInch_(product.is4InchDisplay()),
      drums_(IMainScreenEngine::shared().applicationSupportsCadencer()),
      studio_(IStudioTransport::shared().deviceSupportsStudio())
{
}

MainViewController::~MainViewController()
{
    // The menu goes before the services it works with; a shown popover lets it go.
    if (menu) {
        // The delegate is cleared before closing, so that the close does not call back into a
        // screen that is being destroyed.
        menu->setDelegate(nullptr);
        menu->closeButtonPressed();
        menu.reset();
    }
    if (externalControlBrowser)
        externalControlBrowser->releasePopover();
    auto& loop = Platform::RunLoop::main();
    for (auto* timer : {&routeTimer_, &metersTimer_, &instantValueTimer_})
        if (*timer)
            loop.cancel(**timer);
    // Drops work still queued for this object, such as the menu creation that postCompleteGui()
    // defers.
    loop.cancelPerforms(this);
    for (PopoverInMainView* panel : std::initializer_list<PopoverInMainView*>{
             tools.get(), presets.get(), masterFx.get(), player.get(), drumsController.get()})
        if (panel)
            panel->releasePopover();
    // A running task holds the player's panel and may be copying into the recorder.
    if (player)
        player->releaseTask();
    // The shared services may already be gone when the screen is destroyed, so they are touched
    // only while the drum machine host is still there.
    if (IDrumMachineHost::hasShared()) {
        // Withdraws the drum delegate only if it is still this recorder's; one installed by
        // somebody else since then stays.
        if (recorder && IDrumMachineHost::shared().drumEngineDelegate() == &recorder->drumHost())
            IDrumMachineHost::shared().setDrumEngineDelegate(nullptr);
        IMainScreenEngine::shared().setDelegate(nullptr);
    }
}

// The order counts: the engine first, then the panels, then their links to one another, then the
// units, and project loading last, because it needs the recorder and the drum delegate in place.
void MainViewController::initialise(std::function<void()> afterPlay)
{
    // This calls KelvoAudioRouteChanged() on the screen while no panel, unit or view exists yet,
    // so that method has to cope with null members.
    MainScreenStartup::startEngine(IMainScreenEngine::shared(), IStudioTransport::shared(), *this);

    setup = std::make_shared<SetupViewController>(fourInch_, tablet_);
    // The main screen owns the page, so the page never outlives it.
    setup->setShowWhatListening([this] { showWhatListeningOnAlert(); });
    setup->setOnDone([this] {
        if (menu)
            menu->closeButtonPressed();
    });
    drumsController =
        std::make_shared<TWDrumsViewController>(TWDrumsViewController::Setup{tablet_, tablet_ || fourInch_, 2},
                                                IAppServices::shared().alerts().sink(), drumsRandom_);
    externalControlBrowser = std::make_shared<ExternalControlViewController>(*this, tablet_);
    tools = std::make_shared<ToolsViewController>(
        ToolsViewController::Setup{tablet_, fourInch_, product_.edition(), &IAppServices::shared().userDefaults()});
    tools->setMainViewController(
        std::make_shared<WeakMainViewController>(std::static_pointer_cast<MainViewController>(shared_from_this())));
    tools->setNotificationCenter(&IAppServices::shared().notifications());
    presets = std::make_shared<PresetsViewController>(PresetsViewController::Setup{
        product_.edition(), BundleInfo::kVersion, IAppServices::shared().folders(),
        &IAppServices::shared().userDefaults(),
        PresetsContext{std::static_pointer_cast<MainViewController>(shared_from_this()),
                       &IAppServices::shared().notifications(), &IAppServices::shared().alerts(), tablet_, fourInch_}});
    presets->setMainViewController(
        std::make_shared<WeakMainViewController>(std::static_pointer_cast<MainViewController>(shared_from_this())));
    presets->setNotificationCenter(&IAppServices::shared().notifications());
    recorder = std::make_shared<RecorderViewController>(RecorderViewController::Setup{tablet_, fourInch_, this});
    masterFx = std::make_shared<MasterFxViewController>(tablet_, fourInch_);
    infoViewController =
        std::make_shared<InfoViewController>(product_.CGRectFullScreen(), tablet_, fourInch_, product_.productClass(),
                                             [](const std::string& name) { return UXImageCache::imageNamed(name); });
    interAppTransportViewController = std::make_shared<InterAppTransportStandin>();

    recorder->setMainViewController(
        std::make_shared<WeakMainViewController>(std::static_pointer_cast<MainViewController>(shared_from_this())));
    recorder->setNotificationCenter(&IAppServices::shared().notifications());
    recorder->attachToMultitrax();
    createPlayer();
    attachDrumsController();
    // Set before the delegate is installed and before the sounds are loaded, so the report that a
    // project has opened finds its listener. With drums, this is what takes the splash away.
    recorder->drumHost().setOnProjectOpened([this] { postCompleteGuiRemoveSplash(); });
    IDrumMachineHost::shared().setDrumEngineDelegate(&recorder->drumHost());
    masterFx->setMainViewController(
        std::make_shared<WeakMainViewController>(std::static_pointer_cast<MainViewController>(shared_from_this())));
    interAppTransportViewController->setDelegateAddObserver();

    attachStompsAndAmp();
    // Needs the units from the line above; before that units() holds only null pointers.
    applySectionsDefaults();
    // Matches the phone, whose scroller also starts on the amp page.
    selectedEngineSection_ = ChainSections::kAmp;
    // The callback captures only afterPlay and not the screen; an empty afterPlay is allowed.
    playback_ = std::make_unique<DelayedPlayback>([afterPlay = std::move(afterPlay)] {
        IStudioTransport::shared().play();
        if (afterPlay)
            afterPlay();
    });
    // Global controls arrive on the render thread; the main thread handles them when woken.
    globalControlsWake_ = std::make_unique<Platform::MainThreadWake>([this] { drainGlobalControls(); });
    continueProjectLoading();
}

bool MainViewController::isSplashShown() const
{
    // view() builds the splash on demand, so the loaded test comes first to keep a mere question
    // from creating it.
    return infoViewController->isViewLoaded() && infoViewController->view()->superview() != nullptr;
}

// Listed in chain order with the amp last, which attachViewsToMainView() relies on for stacking.
// stomp3 stays null on a phone, so code that runs there has to test each entry.
std::vector<UnitViewController*> MainViewController::units() const
{
    return {stomp0.get(), stomp1.get(), stomp2.get(), stomp3.get(), amp.get()};
}

void MainViewController::attachStompsAndAmp()
{
    // A tablet shows four stomp slots and the amp on one screen; a phone three stomp pages
    // and the amp on the fifth page. The units share one copy of the edition's facts.
    const auto facts = std::make_shared<const ProductUI>(product_);
    const auto link = std::static_pointer_cast<IMainViewController>(self());
    // Generic over the unit's type, so stomps and the amp share the set-up and keep their own
    // pointer types. The section is the engine's number for the slot; the position is only its
    // place on the screen.
    const auto place = [&](auto unit, int section, int position) {
        unit->initUnit(section, product_.CGPointUnitPosition(position), facts);
        unit->setMainViewController(link);
        return unit;
    };
    using ChainSections::kFirstStomp;
    stomp0 = place(std::make_shared<StompViewController>(), kFirstStomp, 1);
    stomp1 = place(std::make_shared<StompViewController>(), kFirstStomp + 1, 2);
    stomp2 = place(std::make_shared<StompViewController>(), kFirstStomp + 2, 3);
    if (tablet_)
        stomp3 = place(std::make_shared<StompViewController>(), ChainSections::kLastStomp, 4);
    // Without a fourth stomp the amp moves up one place on a phone, to position 4, but its engine
    // section stays kAmp.
    amp = place(std::make_shared<AmpViewController>(), ChainSections::kAmp, tablet_ ? 5 : 4);
}

void MainViewController::applySectionsDefaults()
{
    for (UnitViewController* unit : units())
        if (unit)
            unit->selectDefaultStompAmp();
}

// Returns null for a section that is neither the amp nor a stomp, and also for the last stomp on a
// phone, where that slot is empty.
UnitViewController* MainViewController::unitForEngineSection(int section) const
{
    if (section == ChainSections::kAmp)
        return amp.get();
    if (!ChainSections::isStomp(section))
        return nullptr;
    // Holds addresses of the members, so no reference counts change. Section kFirstStomp + 2 gives
    // index 2, which is stomp2; the assertion below stops the build if the number of stomps
    // changes without this list.
    const std::shared_ptr<StompViewController>* stomps[] = {&stomp0, &stomp1, &stomp2, &stomp3};
    static_assert(std::size(stomps) == ChainSections::kStompCount);
    return stomps[section - ChainSections::kFirstStomp]->get();
}

void MainViewController::reloadUnitView(int section)
{
    // A phone has no fourth stomp, so its section number is taken to mean the amp.
    UnitViewController* unit =
        !tablet_ && section == ChainSections::kLastStomp ? amp.get() : unitForEngineSection(section);
    if (!unit)
        return;
    // Taken from the unit rather than the argument, so after the redirection above it holds the
    // amp's section.
    selectedEngineSection_ = unit->engineSection();
    // A panel dropped under memory pressure is made again, with the engine's model and values.
    const auto& panel = unit->moduleViewController();
    if (!panel || !panel->isViewLoaded()) {
        // The model goes before the values, since the values are shown on the controls of that
        // model's panel.
        unit->engineStompAmpToControl();
        unit->engineValuesToControls();
        std::cout << "Reloading " << section << "! \n";
    }
}

// Two ways to reach an open project. With drums this only starts the loading of the sounds;
// without them the project is opened here and now.
void MainViewController::continueProjectLoading()
{
    if (drums_) {
        // The recorder opens the last project once the sounds are in, then removes the splash.
        IDrumMachineHost::shared().loadDrumSounds();
        return;
    }
    // The preset is saved and reloaded only when opening or creating the project succeeded.
    if (recorder->openLastProjectOrCreateDefault())
        recorder->saveAndReloadCurrentPreset();
}

void MainViewController::reloadDawProject()
{
    // The timeline exists only with studio support and once the views are attached. Its bottom bar
    // is made in the same call, so testing one covers both.
    if (!studio_ || !timeLineController)
        return;
    timeLineBottomBar->rebuildFromProject();
    timeLineController->rebuildFromProject();
}

void MainViewController::applicationDidBecomeActive()
{
    IMainScreenEngine::shared().applicationDidBecomeActive();
    setup->buffersizeChangeDetected();
}

void MainViewController::applicationWillResignActive()
{
    // A song still being added is stopped before the engine is told and before the recorder saves.
    if (player)
        player->forceStopAddSong();
    IMainScreenEngine::shared().applicationWillResignWithBackgroundAudio(IMainScreenEngine::shared().backgroundAudio());
    recorder->forceSaveOnSuspend();
}

void MainViewController::loadView()
{
    // The root view has to be set first, because buildScreenViews() fills it.
    setView(View::make(product_.CGRectFullScreen()));
    buildScreenViews();
}

// Depends on its order: the splash and the scroller are in place before postCompleteGui() attaches
// the units, and the display fields are cleared after that.
void MainViewController::viewDidLoad()
{
    auto root = view();
    UXTouchMask::assignMainViewController(std::static_pointer_cast<IMainViewController>(self()));
    auto& tips = TWTooltips::shared();
    // True only for the exact class "tonewell"; "tonewelldravel", for instance, gives false.
    tips.configure(tablet_, product_.productClass() == "tonewell");
    tips.setHelpButton(helpButton);
    // The controls are used without a null test, so the built layout has to supply each of them on
    // phone and tablet alike, showStudioButton included when there is no studio.
    const std::pair<Control*, const char*> targets[] = {
        {helpButton.get(), "helpPressed:"},         {rigOpenButton.get(), "onRigOpen"},
        {presetOpenButton_.get(), "onPresetsOpen"}, {mpMidiButton.get(), "onShowMidiBrowser"},
        {toolsOpenButton.get(), "onToolsOpen"},     {playerOpenButton.get(), "onSongOpen"},
        {drumsOpenButton.get(), "onDrumsOpen"},     {showRecorderButton.get(), "onShowRecorder"},
        {showStudioButton.get(), "onShowStudio"},   {menuButton.get(), "onMenuOpen"},
        {tunerSwitch.get(), "onMiniTunerTouch"},    {slideForMoreTab.get(), "onSlideForMoreTouched"}};
    for (const auto& [control, selector] : targets)
        control->addTarget(self(), selector, kTouchUpInside);

    // Asking for the view also builds the spinner, so this has to come before loadingIndicator()
    // is used.
    auto splash = infoViewController->view();
    splash->setFrame(product_.CGRectFullScreen());
    infoViewController->loadingIndicator()->setHidden(false);
    infoViewController->loadingIndicator()->startAnimating();
    root->addSubview(splash);

    setupBackground();
    setupPhoneScroller();

    auto presetsView = presets->view();
    if (!tablet_) {
        presetsView->setHidden(true);
        presetsView->setFrame(Rect(Point{0, 20}, presetsView->frame().size));
        root->addSubview(presetsView);
    }

    allDisableCover->setHidden(true);
    if (!tablet_) {
        Rect cover = allDisableCover->frame();
        cover.origin = {0, 20};
        // The four-inch screen is 88 points taller, the same difference as between the scroller
        // heights 454 and 366 in setupPhoneScroller().
        if (fourInch_)
            cover.size.height += 88;
        allDisableCover->setFrame(cover);
    }
    root->addSubview(allDisableCover);

    tunerLevel->setPrefersIntegerControlValues(true);
    // The tuner's level control only displays; it takes no touches.
    tunerLevel->setUserInteractionEnabled(false);

    // Presets and the disabling cover were added after the splash and would otherwise lie over it.
    root->bringSubviewToFront(splash);
    postCompleteGui();

    instantValueDisplayLabel->setText("");
    instantValueDisplayView->setHidden(true);

    if (tablet_) {
        // A tap on the meters opens the setup page; the main screen owns the view.
        auto tap = std::make_shared<TapGestureRecognizer>();
        tap->addAction([this](GestureRecognizer& gesture) {
            if (gesture.state() == GestureState::Ended)
                handleInOutLedsTap();
        });
        inOutLedsView->addGestureRecognizer(tap);
        rigOpenButton->setValue(1);
        updateShowRecorderButton();
        updateShowStudioButton();
    }
    onInterAppAudioConnectionChanged();
    setupMIDIValues();
    spinningView->setHidden(true);
}

// Finishes the interface once the basic views exist. The menu is left to a later turn of the run
// loop, and the units are attached before they get their activity indicator.
void MainViewController::postCompleteGui()
{
    Platform::RunLoop::main().performAfter(0, this, 0, [this] { createMenu(); });
    if (tablet_)
        attachViewsToMainView();
    else
        attachViewsToScroller();
    for (UnitViewController* unit : units())
        if (unit)
            unit->setActivityIndicator(audioRouteActivity);
    // Read again because the first call, during initialise(), came before there were views to show
    // the route.
    KelvoAudioRouteChanged();
    // Without drums the project was already opened in initialise(), so the splash can go now. With
    // drums it waits for the recorder's report.
    if (!drums_)
        postCompleteGuiRemoveSplash();
    placeInterAppTransport();
}

void MainViewController::placeInterAppTransport()
{
    auto transport = interAppTransportViewController->view();
    if (tablet_) {
        transport->setFrame({60, 600, 240, 80});
    } else {
        transport->setFrame({0, 0, 78, 240});
        // Half the width of 78 as centre puts the flap against the left edge. With a height of 240
        // it reaches from 260 to 500 on a four-inch phone and from 160 to 400 on a shorter one.
        transport->setCenter({39, fourInch_ ? 380.0f : 280.0f});
        auto drag = std::make_shared<PanGestureRecognizer>();
        drag->addAction([this](GestureRecognizer& recognizer) {
            if (const auto* pan = dynamic_cast<const PanGestureRecognizer*>(&recognizer))
                handleFlapDrag(*pan);
        });
        interAppTransportViewController->handleImageView()->addGestureRecognizer(drag);
    }
    view()->addSubview(transport);
    // Placed in either case, but shown only while another audio application is connected.
    transport->setHidden(!IMainScreenEngine::shared().isInterAppAudioConnected());
}

// Reached either from postCompleteGui() or from the recorder's report, and does nothing if the
// splash was never loaded.
void MainViewController::postCompleteGuiRemoveSplash()
{
    if (infoViewController->isViewLoaded())
        infoViewController->view()->removeFromSuperview();
}

// Called at the end of either attach method, and only with studio support. The timeline, the
// transport bar, the recorder and this screen are linked by bare pointers, so none of these
// objects may be replaced on its own without setting the links again.
void MainViewController::createStudioControllers()
{
    const TimeLineDevice device{tablet_ ? Platform::DeviceIdiom::Pad : Platform::DeviceIdiom::Phone, fourInch_};
    timeLineController = std::make_shared<TimeLineViewController>(device, TimeLineManager::shared());
    timeLineBottomBar = std::make_shared<TransportViewController>(TransportViewController::Setup{tablet_, fourInch_});
    timeLineController->setMainViewController(this);
    timeLineBottomBar->setRecorderViewController(recorder.get());
    timeLineBottomBar->setTimeLineViewController(timeLineController.get());
    timeLineController->setTransportViewController(timeLineBottomBar.get());
    timeLineController->setDrumsViewController(drumsController);
    // On a tablet there is no selector and selectedPhoneSection() answers with the amp page, so
    // this tells whether a phone is on its studio page.
    timeLineBottomBar->setStudioPageShown([this] { return selectedPhoneSection() == kStudioPage; });
    // The studio's timeline follows the application's tempo from now on.
    IStudioTransport::shared().setTimelineTempoSink(&TimeLineManager::shared());
}

// Puts each unit directly above the one before, starting from the amp's background. If the
// background is at index 2, the stomps go to 3, 4, 5 and 6 and the amp to 7, while what lay above
// the background stays above them. There is no null test, because a tablet has all five units.
void MainViewController::attachViewsToMainView()
{
    auto root = view();
    const auto& children = root->subviews();
    View::Ptr below = ampBackground_;
    for (UnitViewController* unit : units()) {
        std::size_t index = 0;
        while (index < children.size() && children[index] != below)
            ++index;
        auto unitView = unit->view();
        root->insertSubview(unitView, index + 1);
        below = unitView;
    }
    presetRecalled();
    if (studio_)
        createStudioControllers();
}

// Fills the phone's scroller: tools take the first page, and the units go where initUnit() was
// told to place them, positions 1 to 4. It needs the scroller, so setupPhoneScroller() has to run
// first.
void MainViewController::attachViewsToScroller()
{
    auto toolsView = tools->view();
    toolsView->setFrame(product_.CGRectUnitArea(0));
    scroller->addSubview(toolsView);
    for (UnitViewController* unit : units())
        if (unit)
            scroller->addSubview(unit->view());
    presetRecalled();
    placePlayerView();
    if (studio_)
        createStudioControllers();
}

void MainViewController::setupBackground()
{
    if (tablet_)
        return;
    const bool dravel = product_.productClass() == "tonewelldravel";
    // The dravel class has a picture for both heights; other classes have one only for the
    // four-inch screen. Null means that the picture from the layout stays.
    const char* name = dravel ? (fourInch_ ? "KelvoMainBackground_dravel4Inch.png" : "KelvoMainBackground_dravel.png")
                              : (fourInch_ ? "KelvoMainBackground4Inch.png" : nullptr);
    if (!name)
        return;
    // A picture that cannot be found leaves the present one in place instead of blanking the
    // background.
    if (Image picture = UXImageCache::imageNamed(name); !picture.isNull())
        mainBackground->setImage(picture);
}

// Builds the phone's two scrollers: the pages, and above them the strip of section buttons. Which
// pages exist depends on drums and studio support.
void MainViewController::setupPhoneScroller()
{
    if (tablet_)
        return;
    auto root = view();
    scroller = ScrollView::make(fourInch_ ? Rect(0, 80, kPage, 454) : Rect(0, 80, kPage, 366));
    scroller->setDelegate(pageScrollEnd);
    mainSelectorScroller = ScrollView::make(Rect(0, 23, kPage, 56));
    mainSelectorScroller->setDelaysContentTouches(true);

    // Two parallel lists, so each push to one needs its push to the other: entry n is the page
    // that button n opens and the prefix of its pictures. The order is that of the screen and not
    // of the prefix numbers, which is why section_5_ comes last.
    std::vector<int> sections = {kToolsPage, 1, 2, 3, kAmpPage};
    std::vector<std::string> prefixes = {"section_0_", "section_1_", "section_2_", "section_3_", "section_4_"};
    if (drums_) {
        sections.push_back(kDrumsPage);
        prefixes.emplace_back("section_6_");
    }
    sections.push_back(kRecorderPage);
    prefixes.emplace_back("section_7_");
    if (studio_) {
        sections.push_back(kStudioPage);
        prefixes.emplace_back("section_8_");
    }
    sections.push_back(kSongPage);
    prefixes.emplace_back("section_5_");

    // The strip grows with the optional buttons: 275 + 46 = 321 with neither, about one page, and
    // 275 + 46 + 44 + 46 = 411 with both. That is why it scrolls only when there are drums or a
    // studio.
    const float contentWidth = 275.0f + (drums_ ? 46.0f : 0.0f) + (studio_ ? 44.0f : 0.0f) + 46.0f;
    mainSelector_ = std::make_shared<UXSelector>();
    mainSelector_->setItemsImageWithPrefix(prefixes);
    // Translates between button positions and page identifiers. The song page, for example, is at
    // position 6 with neither drums nor studio and at 8 with both, so code should compare
    // identifiers and not positions.
    mainSelector_->setIndexRemapper(sections);
    mainSelector_->arrangeSubViews();
    mainSelector_->setAction(NXTargetAction(this, [this](const std::any& index) -> std::any {
        // The selector has to send an int; any_cast throws on any other type.
        selectorTouched(std::any_cast<int>(index));
        return {};
    }));

    // One page per section: 7 x 320 = 2240 points at the least, 9 x 320 = 2880 with drums and
    // studio.
    scroller->setContentSize({static_cast<float>(sections.size()) * kPage, scroller->frame().height()});
    scroller->setPagingEnabled(true);
    // Swiping between pages is off, which leaves drags to the controls on the page.
    scroller->setScrollEnabled(false);
    scroller->setAutoresizesSubviews(false);
    root->addSubview(scroller);

    mainSelectorScroller->setContentSize({contentWidth, 56});
    mainSelectorScroller->setScrollEnabled(studio_ || drums_);
    mainSelectorScroller->setPagingEnabled(false);
    mainSelectorScroller->setAutoresizesSubviews(false);
    mainSelectorScroller->setShowsHorizontalScrollIndicator(false);
    mainSelectorScroller->addSubview(mainSelector_);
    root->addSubview(mainSelectorScroller);

    // The amp is the fifth entry in every variant, so its page starts at 4 x 320 = 1280. The
    // selector wants a button position, hence unmapIndex().
    scroller->setContentOffset({4 * kPage, 0});
    mainSelector_->setSelectedWithAction(mainSelector_->unmapIndex(kAmpPage));
    updateSlideForMoreView();
}

// Gives the page identifier, not the button's position. Without a selector, on a tablet or before
// the views are built, it answers with the amp page.
int MainViewController::selectedPhoneSection() const
{
    return mainSelector_ ? mainSelector_->mapIndex(mainSelector_->selected()) : kAmpPage;
}

void MainViewController::selectPhoneAmpPage()
{
    if (mainSelector_)
        mainSelector_->setSelectedWithAction(mainSelector_->unmapIndex(kAmpPage));
}

unsigned MainViewController::supportedInterfaceOrientations() const
{
    // A phone offers every orientation here and is then narrowed by
    // shouldAutorotateToInterfaceOrientation(), whose answer changes with the page.
    return tablet_ ? kOrientationMaskLandscape : kOrientationMaskAll;
}

bool MainViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation to) const
{
    if (tablet_)
        return isLandscape(to);
    // A phone turns to landscape only on the studio page and while the menu button is off; upright
    // orientations are accepted regardless. The button is tested for null because the question can
    // come before the views are built.
    const bool studioTurns =
        studio_ && selectedPhoneSection() == kStudioPage && !(menuButton && menuButton->value() != 0);
    return studioTurns || !isLandscape(to);
}

void MainViewController::didReceiveMemoryWarning()
{
    // The frame sets the visible units' panels draw with stay mapped; the rest go.
    std::set<std::string> kept;
    // Gathers the names used by the units that have a panel. A missing unit or a dropped panel
    // adds nothing, so its frames are released.
    for (UnitViewController* unit : units())
        if (const auto& panel = unit ? unit->moduleViewController() : nullptr) {
            const auto samples = panel->knobsFilmSampleNamesSet();
            kept.insert(samples.begin(), samples.end());
        }
    // Has to follow the loop: with an incomplete set, frames that a visible panel still draws with
    // would be removed.
    UXSharedMappedImages::shared().removeEntriesWithSampleNames(kept);
    drumsController->didReceiveMemoryWarning();
    ViewController::didReceiveMemoryWarning();
}

// Opening, closing and switching the panels: the tablet's footer and full views, the phone's
// pages and overlays, the first placing of the drum, recorder and studio views, the
// sections refused while inter-app audio hosts the program, and the menu's hooks.

#include "Application/Sources/MainScreen/MainViewController.h"
#include "Application/Sources/Contracts/ChainSections.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IDrumMachineHost.h"
#include "Application/Sources/Contracts/IMainScreenEngine.h"
#include "Application/Sources/Contracts/ISharingServices.h"
#include "Application/Sources/Contracts/IStudioTransport.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Application/Sources/MainScreen/AppStoreNames.h"
#include "Application/Sources/MainScreen/TWTooltips.h"
#include "Application/Sources/Presets/WeakMainViewController.h"
#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Gestures/TapGestureRecognizer.h"

using namespace Platform::UI;

namespace {

// Width of one phone page: position 3 scrolls to 960.
constexpr float kPage = 320;
const Rect kFullView{0, 0, 1024, 723};
// Lies along the foot of kFullView: 678 + 45 = 723.
const Rect kStudioTransport{0, 678, 1024, 45};
// One full width to the right, so a parked view is entirely off screen.
constexpr float kParkedX = 1024;

} // namespace

// A true result means the user has been told and the caller must stop. The button has already
// switched itself on by then, so it is set back; it may be null.
bool MainViewController::refusedDuringInterApp(const std::shared_ptr<UXSwitch>& button)
{
    if (!IMainScreenEngine::shared().isInterAppAudioConnected())
        return false;
    displayInterAppAudioAlert();
    if (button)
        button->setValue(0);
    return true;
}

void MainViewController::displayInterAppAudioAlert()
{
    IAppServices::shared().alerts().showWithMessage(kInterAppRefusal);
}

// The phone's page change. It refuses or scrolls, builds the view the page needs, then tells each
// panel whether it is the visible one.
void MainViewController::selectorTouched(int sectionId)
{
    const bool interApp = IMainScreenEngine::shared().isInterAppAudioConnected();
    // A refusal returns before the scroll, so the page in view stays. The song, drums, recorder
    // and studio constants must remain one unbroken range for this test.
    if (interApp && sectionId >= kSongPage && sectionId <= kStudioPage) {
        mainSelector_->setSelected(mainSelector_->mapIndex(mainSelector_->previousSelection()));
        displayInterAppAudioAlert();
        displayHelpTipsIfNecessary();
        return;
    }
    const int position = mainSelector_->unmapIndex(sectionId);
    scroller->setContentOffset({static_cast<float>(position) * kPage, 0}, true);
    revealSelectorNeighbours(position);
    // With inter-app audio on, only pages outside the refused range get this far, so all four
    // panels are simply told they are hidden.
    if (interApp) {
        setPlayerVisible(false);
        drumsController->drumsVisible(false);
        recorder->recorderVisible(false);
        if (timeLineController)
            timeLineController->timeLineVisible(false);
    } else {
        // Each panel is placed before it is told that it shows, since loading may build its view
        // anew.
        if (sectionId == kSongPage)
            placePlayerView();
        setPlayerVisible(sectionId == kSongPage);
        if (sectionId == kRecorderPage)
            loadRecorderView();
        recorder->recorderVisible(sectionId == kRecorderPage);
        if (sectionId == kDrumsPage)
            loadDrumsView();
        drumsController->drumsVisible(sectionId == kDrumsPage);
        if (sectionId == kStudioPage) {
            loadStudioView();
            loadStudioTransportView();
        }
        // The loaded tests keep a visit to another page from building the studio.
        if (timeLineController && timeLineController->isViewLoaded())
            timeLineController->timeLineVisible(sectionId == kStudioPage);
        if (timeLineBottomBar && timeLineBottomBar->isViewLoaded()) {
            // loadStudioTransportView() leaves the bar hidden on a phone; this line, coming after
            // it, is what reveals it on the studio page and hides it on the others.
            timeLineBottomBar->view()->setHidden(sectionId != kStudioPage);
            timeLineBottomBar->updateButtons();
        }
    }
    tools->toolsVisible(sectionId == kToolsPage);
    // The stomps and the amp are reloaded on every visit to their page.
    if ((sectionId >= 1 && sectionId <= 3) || sectionId == kAmpPage)
        reloadUnitView(position);
    displayHelpTipsIfNecessary();
}

// Calls back with true at once if there is no selector or the recorder page is already selected;
// otherwise after the scroll, or with false if the page was refused.
void MainViewController::selectRecorderPageThen(std::function<void(bool onRecorderPage)> then)
{
    if (!mainSelector_ || recorderPageSelected()) {
        then(true);
        return;
    }
    // Registered before the selection, which starts the scroll. The page is tested again at the
    // end because the user may have moved on meanwhile.
    pageScrollEnd->runWhenScrollEnds([this, then] { then(recorderPageSelected()); });
    mainSelector_->setSelectedWithAction(mainSelector_->unmapIndex(kRecorderPage));
    if (!recorderPageSelected()) { // refused (inter-app audio): no scroll will come
        // Drops the waiting callback, so a later scroll can't call it a second time.
        pageScrollEnd->cancel();
        then(false);
    }
}

// The strip is wider than the screen: a touched item brings its neighbours into view, so
// every page is a tap away from the one before.
void MainViewController::revealSelectorNeighbours(int position)
{
    const auto& items = mainSelector_->items();
    Rect around;
    // At position 0 the left neighbour is -1, which becomes a huge index when cast; the signed
    // test below rejects it before the cast value is used.
    for (int neighbour : {position - 1, position + 1}) {
        const auto at = static_cast<std::size_t>(neighbour);
        if (neighbour >= 0 && at < items.size() && items[at]->theButton) {
            // Button frames are in the selector's coordinates, while the scrolling needs the
            // scroller's.
            const Rect content =
                mainSelector_->convertRectTo(items[at]->theButton->frame(), mainSelectorScroller.get());
            around = around.unionWith(content);
        }
    }
    // Still empty when neither neighbour has a button: there is nothing to scroll to.
    if (!around.isEmpty())
        mainSelectorScroller->scrollRectToVisible(around, true);
}

// The rig is what lies under the tablet's full views, so opening it means closing the recorder and
// the studio. Its units are then reloaded, from the first edited section to the last inclusive.
void MainViewController::onRigOpen()
{
    if (!tablet_)
        return;
    closeRecorder();
    closeStudio();
    displayInOutMeters(false);
    rigOpenButton->setValue(1);
    for (int section = ChainSections::kFirstEdited; section <= ChainSections::kLastEdited; ++section)
        reloadUnitView(section);
    displayHelpTipsIfNecessary();
}

// On a phone this toggles the presets; on a tablet it always asks for the popover. The MIDI
// browser is closed in every case, as onShowMidiBrowser() hides the presets in turn.
void MainViewController::onPresetsOpen()
{
    if (!tablet_ && presets->view()->isHidden()) {
        // Opening the presets while the hint is up counts as having seen it: the stored key stops
        // updateSlideForMoreView() from bringing it back.
        if (slideForMore->superview()) {
            slideForMore->removeFromSuperview();
            IAppServices::shared().userDefaults().SetBool(kSlideForMoreViewedKey, true);
        }
        presets->showViewAsPopover(presetOpenButton_);
    } else if (!tablet_) {
        updateSlideForMoreView();
        presets->hideViewAsPopover();
    } else {
        presets->showViewAsPopover(presetOpenButton_);
    }
    displayHelpTipsIfNecessary();
    externalControlBrowser->close();
}

void MainViewController::onToolsOpen()
{
    tools->showViewAsPopover(toolsOpenButton);
    if (tablet_) {
        // The tempo may have changed since the tools were last open, so it is read afresh from the
        // transport.
        tools->updateBpmTo(IStudioTransport::shared().getBpm());
        TWTooltips::shared().displayTipsIfNecessary("ToolsPad");
    }
}

void MainViewController::onSongOpen()
{
    // The refusal has already set the button back, so nothing else needs undoing here.
    if (refusedDuringInterApp(playerOpenButton))
        return;
    if (player)
        player->showViewAsPopover(playerOpenButton);
    if (tablet_)
        TWTooltips::shared().displayTipsIfNecessary("SongPad");
}

void MainViewController::onDrumsOpen()
{
    if (refusedDuringInterApp(drumsOpenButton))
        return;
    drumsController->showViewAsPopover(drumsOpenButton);
    loadDrumsView();
    // With the studio showing, its own transport and loop serve the drums too.
    const bool studioShows = showStudioButton->value() != 0;
    // Hiding the loop and transport holders frees room, which the other two share. With the studio
    // showing, the cymbal holder spans 160 to 320; otherwise 80 to 160.
    const float half = studioShows ? 160 : 80;
    auto& drums = *drumsController;
    drums.view(); // the holders are the view's
    drums.loopButtonView()->setHidden(studioShows);
    drums.transportButtonView()->setHidden(studioShows);
    Rect mix = drums.mixButtonView()->frame();
    mix.size.width = half;
    drums.mixButtonView()->setFrame(mix);
    Rect cymbal = drums.cymbalButtonView()->frame();
    cymbal.origin.x = half;
    cymbal.size.width = half;
    drums.cymbalButtonView()->setFrame(cymbal);
    if (tablet_)
        TWTooltips::shared().displayTipsIfNecessary(studioShows ? "DrumsStudioPad" : "DrumsPad");
}

// The channel strip is refreshed only while the studio is showing, as changes made in the popover
// may concern it.
void MainViewController::drumsPopoverClosed()
{
    if (studio_ && timeLineController && showStudioButton->value() != 0)
        timeLineController->updateChannelStrip();
}

// A tablet tells by its footer button, which may not exist yet; a phone by the selected page.
bool MainViewController::isStudioShown()
{
    if (!studio_)
        return false;
    return tablet_ ? showStudioButton && showStudioButton->value() != 0 : selectedPhoneSection() == kStudioPage;
}

void MainViewController::displayTipsIfNecessary(const std::string& page)
{
    TWTooltips::shared().displayTipsIfNecessary(page);
}

void MainViewController::onShowRecorder()
{
    if (refusedDuringInterApp(showRecorderButton))
        return;
    // On a tablet this ends by telling the recorder it is hidden, so recorderVisible(true) must
    // come later.
    loadRecorderView();
    displayInOutMeters(true);
    auto root = view();
    auto recorderView = recorder->view();
    recorderView->setFrame(kFullView);
    root->addSubview(recorderView);
    showStudioButton->setValue(0);
    if (timeLineController && timeLineController->isViewLoaded()) {
        timeLineController->view()->removeFromSuperview();
        if (timeLineBottomBar->isViewLoaded())
            timeLineBottomBar->view()->removeFromSuperview();
    }
    rigOpenButton->setValue(0);
    showRecorderButton->setValue(1);
    recorder->recorderVisible(true);
    // The recorder was just added on top of everything; the news circle has to be lifted over it
    // again.
    if (newsCircle && newsCircle->superview())
        root->bringSubviewToFront(newsCircle);
    displayHelpTipsIfNecessary();
}

void MainViewController::onShowStudio()
{
    if (!studio_ || refusedDuringInterApp(showStudioButton))
        return;
    // The timeline must be loaded first: on a tablet the transport is at first put inside its
    // view.
    loadStudioView();
    loadStudioTransportView();
    auto root = view();
    auto timeline = timeLineController->view(), transport = timeLineBottomBar->view();
    // Undoes the hiding that loadStudioView() does on a tablet.
    timeline->setHidden(false);
    displayInOutMeters(true);
    timeline->setFrame(kFullView);
    root->addSubview(timeline);
    transport->setFrame(kStudioTransport);
    // Added after the timeline, whose frame covers the same bottom strip and would otherwise hide
    // the transport.
    root->addSubview(transport);
    showRecorderButton->setValue(0);
    if (recorder->isViewLoaded())
        recorder->view()->removeFromSuperview();
    rigOpenButton->setValue(0);
    showStudioButton->setValue(1);
    timeLineController->timeLineVisible(true);
    timeLineBottomBar->updateButtons();
    if (newsCircle && newsCircle->superview())
        root->bringSubviewToFront(newsCircle);
    displayHelpTipsIfNecessary();
}

void MainViewController::closeRecorder()
{
    // A recorder never loaded is not built just to be closed, but its button is reset either way.
    if (recorder->isViewLoaded()) {
        auto recorderView = recorder->view();
        // The parked frame is temporary: onShowRecorder() sets the full one again.
        recorderView->setFrame(Rect(kParkedX, 0, kFullView.width(), kFullView.height()));
        recorder->recorderVisible(false);
        recorderView->removeFromSuperview();
    }
    showRecorderButton->setValue(0);
}

void MainViewController::closeStudio()
{
    // Also called when the studio was never opened or the edition has none; then only the button
    // is reset.
    if (timeLineController && timeLineController->isViewLoaded()) {
        timeLineController->view()->setFrame(Rect(kParkedX, 0, kFullView.width(), kFullView.height()));
        timeLineBottomBar->view()->setFrame(
            Rect(kParkedX, kStudioTransport.minY(), kStudioTransport.width(), kStudioTransport.height()));
        timeLineController->timeLineVisible(false);
        timeLineController->view()->removeFromSuperview();
        timeLineBottomBar->view()->removeFromSuperview();
    }
    showStudioButton->setValue(0);
}

// Toggles the browser. On a phone, opening it marks the sliding hint as seen, while closing it
// puts the hint back if it was never seen.
void MainViewController::onShowMidiBrowser()
{
    if (externalControlBrowser->isOpen()) {
        if (!tablet_)
            updateSlideForMoreView();
        externalControlBrowser->close();
    } else {
        if (!tablet_ && slideForMore->superview()) {
            slideForMore->removeFromSuperview();
            IAppServices::shared().userDefaults().SetBool(kSlideForMoreViewedKey, true);
        }
        externalControlBrowser->open(mpMidiButton);
    }
    presets->hideViewAsPopover();
}

void MainViewController::onHelpOpen()
{
    // The menu exists only after createMenu().
    if (!menu)
        return;
    menu->display();
    menu->loadQuickStartPage();
}

void MainViewController::onSlideForMoreTouched()
{
    slideForMore->removeFromSuperview();
    IAppServices::shared().userDefaults().SetBool(kSlideForMoreViewedKey, true);
}

void MainViewController::askMailReport()
{
    // Nothing is sent unless the user presses Send; Cancel has no action.
    IAppServices::shared().alerts().showWithTitle("", "Send Technical Report?", {"Cancel", {}},
                                                  {{"Send", [] { ISharingServices::shared().sendSupportReport(); }}});
}

std::shared_ptr<UXButton> MainViewController::rigSwitch() { return rigOpenButton; }

void MainViewController::displayMasterEffect()
{
    onShowRecorder();
    // Page 2 of the recorder's slider holds the master effects, matching helpScreenId().
    recorder->selectPadPage(2);
}

void MainViewController::showMasterFX()
{
    masterFx->masterFxVisible(true);
    auto fxView = masterFx->view();
    // Only the origin changes, to 80 below the top; the view keeps its own size.
    fxView->setFrame(Rect(Point{0, 80}, fxView->frame().size));
    view()->addSubview(fxView);
}

void MainViewController::hideMasterFX()
{
    masterFx->masterFxVisible(false);
    // The view is asked for only if loaded, so hiding never builds it.
    if (masterFx->isViewLoaded())
        masterFx->view()->removeFromSuperview();
}

// The drum screen's main screen, its host for the popover and the tips, and the engine's
// model, which it claims while shown.
void MainViewController::attachDrumsController()
{
    // Both loadDrumsView() and loadStudioView() come through here on every visit, so these calls
    // must bear repeating.
    drumsController->setMainViewController(std::make_shared<WeakMainViewController>(self()));
    drumsController->setScreenHost(self());
    drumsController->setDrumMachine(IDrumMachineHost::shared().drumMachine());
}

void MainViewController::loadDrumsView()
{
    attachDrumsController();
    // Placed once, and again after a memory warning let the view go.
    if (tablet_ || (drumsController->isViewLoaded() && drumsController->view()->superview()))
        return;
    // Given before view() is asked for, so the offset is known when the view is built.
    drumsController->setBottomBarOffset(fourInch_ ? 536 : 448);
    auto drumsView = drumsController->view();
    drumsView->setFrame(product_.CGRectUnitArea(5));
    scroller->addSubview(drumsView);
    // This adjusts the present height rather than setting a fixed one: 84 more on the four-inch
    // screen, 2 less otherwise. A second run on the same view would add it again, which the early
    // return above prevents while the view is in place.
    Rect base = drumsController->base()->frame();
    base.size.height += fourInch_ ? 84.0f : -2.0f;
    drumsController->base()->setFrame(base);
}

void MainViewController::loadRecorderView()
{
    auto recorderView = recorder->view();
    if (!tablet_) {
        // The drums take area 5 where the edition has them, pushing the recorder to 6.
        recorderView->setFrame(product_.CGRectUnitArea(drums_ ? 6 : 5));
        scroller->addSubview(recorderView);
        return;
    }
    recorderView->setFrame(kFullView);
    // On a tablet the recorder is only put in place here; onShowRecorder() makes it visible.
    recorder->recorderVisible(false);
    view()->addSubview(recorderView);
}

void MainViewController::loadStudioView()
{
    // Editions without the studio leave here, so callers needn't ask first.
    if (!studio_ || !timeLineController)
        return;
    attachDrumsController();
    drumsController->view(); // the studio's drum lane works through the drum screen's parts
    auto timeline = timeLineController->view();
    if (!tablet_) {
        Rect area = product_.CGRectUnitArea(7);
        // The timeline ends 48 short of its page area, leaving the foot free.
        area.size.height -= 48;
        timeline->setFrame(area);
        scroller->addSubview(timeline);
        return;
    }
    timeline->setFrame(view()->frame());
    // Stays hidden until onShowStudio() reveals it.
    timeline->setHidden(true);
    view()->addSubview(timeline);
}

void MainViewController::loadStudioTransportView()
{
    if (!studio_ || !timeLineBottomBar)
        return;
    // Must be read before the next line, since view() loads the bar and the answer would then
    // always be true.
    const bool wasLoaded = timeLineBottomBar->isViewLoaded();
    auto bar = timeLineBottomBar->view();
    const Rect bounds = view()->bounds();
    if (!tablet_) {
        bar->setFrame(Rect(0, bounds.height() - 80, kPage, 80));
        auto root = view();
        const auto& children = root->subviews();
        // Looks for the timeline among the root's own subviews, to slip the bar in just beneath
        // it. If it isn't one of them, the count runs to the end and the bar goes on top.
        std::size_t below = 0;
        while (below < children.size() && children[below] != timeLineController->view())
            ++below;
        // A bar already in place keeps its depth.
        if (bar->superview() != root)
            root->insertSubview(bar, below);
        bar->setHidden(true);
    } else {
        bar->setFrame(Rect(0, bounds.height() - 80, bounds.width(), 45));
        timeLineController->view()->addSubview(bar);
    }
    // The project is reloaded only when the bar's view has just been built, not on each visit.
    if (!wasLoaded)
        reloadDawProject();
}

void MainViewController::updateShowRecorderButton()
{
    if (!studio_)
        return;
    showRecorderButton->setImage(UXImageCache::imageNamed("iPad_FooterMixerOff"), kStateNormal);
    showRecorderButton->setImage(UXImageCache::imageNamed("iPad_FooterMixerOn"), kStateHighlighted);
}

void MainViewController::updateShowStudioButton()
{
    if (!drums_ || studio_)
        return;
    // Drums without the studio: the footer has no studio button, and the value box moves
    // into its place.
    showStudioButton->setHidden(true);
    instantValueDisplayView->setFrame(
        Rect(Point{524, instantValueDisplayView->frame().minY()}, instantValueDisplayView->frame().size));
}

void MainViewController::updateSlideForMoreView()
{
    // The hint is for editions with drums or the studio, and is never shown again once seen.
    if ((!studio_ && !drums_) || IAppServices::shared().userDefaults().BoolForKey(kSlideForMoreViewedKey))
        return;
    slideForMore->setFrame(Rect(Point{0, 23}, slideForMore->frame().size));
    view()->addSubview(slideForMore);
}

void MainViewController::openToolsFromNews()
{
    if (!tablet_) {
        // Selecting with the action runs the same page change as a touch would.
        mainSelector_->setSelectedWithAction(mainSelector_->unmapIndex(kToolsPage));
        updateSlideForMoreView();
        return;
    }
    onToolsOpen();
}

void MainViewController::createMenu()
{
    if (menuCreated_)
        return;
    // Set before anything is built, so the menu and the news circle are made once.
    menuCreated_ = true;
    menu = menuServices_.make(view(), tablet_ ? menuButton->frame() : view()->frame(), tablet_, product_.edition());
    menu->setSettingsViewController(setup);
    menu->setManualViewController(menuServices_.makeManual());
    menu->setDelegate(this);
    const float side = tablet_ ? 25 : 18;
    // Only the size matters here; setCenter() below replaces the position.
    newsCircle = GlobalMenuNewsCircle::make(Rect(150, 25, side, side));
    newsCircle->setHidden(true);
    if (tablet_) {
        newsCircle->setCenter({1013, 730});
    } else {
        const Rect button = menuButton->frame();
        // Puts the circle's right edge against the button's left edge: with a side of 18 the
        // centre lies 9 to the left of it.
        newsCircle->setCenter({button.minX() - side / 2, button.midY()});
    }
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addAction([this](GestureRecognizer& gesture) {
        if (gesture.state() == GestureState::Ended)
            newsCirclePressed();
    });
    newsCircle->addGestureRecognizer(tap);
    auto root = view();
    const auto& children = root->subviews();
    std::size_t index = 0;
    // If the splash is loaded, the circle takes its index and so lies beneath it. Otherwise
    // nothing matches, the index reaches the end and the circle goes on top.
    const auto splash = infoViewController->isViewLoaded() ? infoViewController->view() : nullptr;
    while (index < children.size() && children[index] != splash)
        ++index;
    root->insertSubview(newsCircle, index);
}

void MainViewController::menuClosed()
{
    // Must come before the tips: on a phone, displayHelpTipsIfNecessary() closes them while this
    // button is on.
    menuButton->setValue(0);
    if (!tablet_)
        displayHelpTipsIfNecessary();
}

void MainViewController::menuDidUpdateNews(int count)
{
    // A count that arrives before createMenu() has made the circle is dropped.
    if (newsCircle)
        newsCircle->setNumNews(count);
}

std::string MainViewController::appStoreAppName() const { return AppStoreAppName(product_.edition()); }

// Only the direction of the drag counts, not its distance. Moving left slides the transport's
// centre to x = -20, and moving right or standing still brings it to 39; its height is kept.
void MainViewController::handleFlapDrag(const PanGestureRecognizer& drag)
{
    if (drag.state() != GestureState::Changed)
        return;
    auto transport = interAppTransportViewController->view();
    const float x = drag.velocityInView(view().get()).x < 0 ? -20.0f : 39.0f;
    const float y = transport->center().y;
    Animator::animate(kFlapSeconds, [&] { transport->setCenter({x, y}); });
}

/*
 * Keeps the stompdeck page in step with the Bluetooth engine. Engine notices arrive through
 * follow(), and nearly all of them lead to updateConnectionStatus(), which reads the engine afresh
 * and decides whether the board's controls cover the device list; some also raise an alert. Each
 * appearance rebuilds the stack of views from the bottom up: list backing, board, list, controls
 * and, if no board was ever connected, the promotion. The order of those calls sets what covers
 * what.
 */
#include "Application/Sources/ExternalControl/Pages/ExternalControlStompdeckViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/BarButtonItem.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <utility>

using namespace Platform::UI;
namespace Notice = StompdeckNotifications;
using Self = ExternalControlStompdeckViewController;

namespace {

// Puts the view just above `below`, taking it first from wherever it was.
void insertAbove(View& parent, const View::Ptr& view, const View& below)
{
    // Removal comes before the search because it can shift the positions. With children list,
    // panel, controls, putting the list above the panel must give index 1; a position taken before
    // the removal would give 2, above the controls.
    view->removeFromSuperview();
    const auto& siblings = parent.subviews();
    std::size_t at = 0;
    while (at < siblings.size() && siblings[at].get() != &below)
        ++at;
    // If `below` is not a child of the parent, the view goes on top of all the others.
    parent.insertSubview(view, at < siblings.size() ? at + 1 : siblings.size());
}

} // namespace

void Self::registerClass(ClassRegistry& registry)
{
    // Layouts and buttons find the methods and views by these strings. The selectors must match
    // those used in viewDidLoad() and onNextPage() to the letter, including the colon that
    // "displaySettings" does not have.
    registry.defineClass(kClassName, "ViewController");
    registry.addAction(kClassName, "onNextPage:", &Self::onNextPage);
    registry.addAction(kClassName, "onLearnMore:", &Self::onLearnMore);
    registry.addAction(kClassName, "onBuyNow:", &Self::onBuyNow);
    registry.addAction(kClassName, "displaySettings", &Self::displaySettings);
    registry.addOutlet(kClassName, "adPage", &Self::adPage_);
    registry.addOutlet(kClassName, "devicesListPanel", &Self::devicesListPanel_);
    registry.addOutlet(kClassName, "boardPlaceHolder", &Self::boardPlaceHolder_);
    registry.addOutlet(kClassName, "learnMoreButton", &Self::learnMore_);
    registry.addOutlet(kClassName, "buyNowButton", &Self::buyNow_);
    registry.addOutlet(kClassName, "nextPageButton", &Self::nextPage_);
}

Self::ExternalControlStompdeckViewController(bool tablet, ViewController::Ptr settings)
    : ViewController(kClassName), devices_(std::make_shared<KelvoSDBluetoothDevicesViewController>(tablet)),
      settings_(std::move(settings)), board_(std::make_shared<KelvoSDBoardViewController>()),
      controls_(std::make_shared<BoardControlsViewController>())
{
    registerExternalControlClasses();
    setTitle(kTitle);
}

void Self::viewDidLoad()
{
    // The promotion covers the panel only from its appearance on.
    adPage_->removeFromSuperview();
    for (const auto& [button, selector] :
         {std::pair{learnMore_, "onLearnMore:"}, {buyNow_, "onBuyNow:"}, {nextPage_, "onNextPage:"}})
        button->addTarget(shared_from_this(), selector, kTouchUpInside);
    // Children hear when the panel appears and disappears.
    addChildViewController(board_);
    addChildViewController(controls_);

    devices_->setDelegate(this);
    // Notices that need no more than a fresh look at the engine go to stateChanged; the rest have
    // handlers that add an alert or bring the list back.
    follow(Notice::kBluetoothIsWaitingStateChange, &Self::stateChanged);
    follow(Notice::kBluetoothIsResetting, &Self::stateChanged);
    follow(Notice::kBluetoothNotSupportingLE, &Self::notSupported);
    follow(Notice::kBluetoothUnauthorizedLE, &Self::unauthorized);
    follow(Notice::kBluetoothPoweredOff, &Self::poweredOff);
    follow(Notice::kBluetoothPoweredOn, &Self::stateChanged);
    follow(Notice::kBluetoothDisconnectedFromDevice, &Self::disconnected);
    follow(Notice::kBluetoothFailedConnectToDevice, &Self::connectionFailed);
    follow(Notice::kServiceInitialized, &Self::stateChanged);
    follow(Notice::kModeChanged, &Self::stateChanged);
    follow(Notice::kServiceNotSynched, &Self::dataLost);
}

void Self::follow(const char* name, void (Self::*action)())
{
    // The callback captures a bare `this`, so no notice may reach it after the page is gone. The
    // observers are kept as members for as long as the page wants to listen.
    observers_.push_back(IAppServices::shared().notifications().AddObserver(
        name, [this, action](const Platform::Notification&) { (this->*action)(); }));
}

void Self::viewWillAppear(bool /*animated*/)
{
    const auto bounds = view()->bounds();
    const float bottom = boardPlaceHolder_->frame().maxY();
    displayDevicesList();
    const auto controls = controls_->view();
    // With the placeholder ending at y = 200 on a page 500 high, the controls start at 180 and are
    // 320 high, while the list starts at 200 and is 300 high. Visible controls therefore hide the
    // list completely.
    controls->setFrame({0, bottom - kControlsOverlap, bounds.width(), bounds.height() - (bottom - kControlsOverlap)});
    // Hidden until updateConnectionStatus() below has asked the engine.
    controls->setHidden(true);
    view()->addSubview(controls);
    // The Setup button must not show beside the promotion; onNextPage() puts it back.
    navigationItem().rightBarButtonItem = nullptr;
    // After a first connection the page takes the same path as the promotion's next button,
    // without showing the promotion.
    if (IExternalControl::shared().stompdeckWasEverConnected()) {
        onNextPage();
    } else {
        adPage_->setFrame(bounds);
        view()->addSubview(adPage_);
    }
    updateConnectionStatus();
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController())) {
        navigation->navigationBar()->setTintColor(Color::white(1));
        navigation->navigationBar()->setTitleColor(Color::white(1));
        navigation->updateNavigationBar();
    }
}

void Self::onNextPage(Control*)
{
    // Does nothing when the promotion is not on screen, as when viewWillAppear() calls this
    // directly.
    adPage_->removeFromSuperview();
    navigationItem().rightBarButtonItem =
        BarButtonItem::make(kSetupTitle, BarButtonStyle::Plain, shared_from_this(), "displaySettings");
    // The bar is refreshed after the item is set, so that it picks up the new button.
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController()))
        navigation->updateNavigationBar();
}

void Self::displaySettings(Control*)
{
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController()))
        navigation->pushViewController(settings_, true);
}

// The list and the board sit just above the list's backing, under the controls and the
// promotion.
void Self::displayDevicesList()
{
    const auto bounds = view()->bounds();
    const float bottom = boardPlaceHolder_->frame().maxY();
    const auto list = devices_->view();
    list->setFrame({0, bottom, kDevicesWidth, bounds.height() - bottom});
    insertAbove(*view(), list, *devicesListPanel_);
    devicesListPanel_->setHidden(false);
    board_->view()->setFrame(boardPlaceHolder_->frame());
    // Inserted second at the same spot, the board lands between the backing and the list: backing,
    // board, list.
    insertAbove(*view(), board_->view(), *devicesListPanel_);
    board_->visibilityChanged();
    devices_->visibilityChanged();
}

void Self::updateConnectionStatus()
{
    const StompdeckEngine& engine = IExternalControl::shared().stompdeck();
    controls_->setPresetMode(engine.isProgramChangeMode());
    // All three must hold. A board that is connected but whose service is not yet initialized
    // still counts as not connected, and the list stays in view.
    boardConnected_ =
        engine.isBluetoothReady() && engine.isBluetoothConnected() && engine.isBluetoothServiceInitialized();
    board_->updateBoardStatus(boardConnected_);
    controls_->view()->setHidden(!boardConnected_);
    // The controls are told only after they are unhidden and the preset mode is set, so they
    // refresh from the current state.
    if (boardConnected_)
        controls_->visibilityChanged();
}

void Self::bluetoothDevicesViewControllerDidClose(KelvoSDBluetoothDevicesViewController& page)
{
    page.view()->removeFromSuperview();
    // The closing of the list is itself taken as a connection, without asking the engine. The
    // controls stay as they are until the next updateConnectionStatus().
    boardConnected_ = true;
    board_->updateBoardStatus(true);
}

void Self::viewWillDisappear(bool /*animated*/) { board_->endNameEditing(); }

void Self::alert(const char* title, const char* message, const char* button)
{
    IAppServices::shared().alerts().showWithTitle(title, message, UXDeferredAlert::Button{button, {}});
}

void Self::disconnected()
{
    // The list may have been taken off the page when it closed, so it goes back before the status
    // update hides the controls above it.
    displayDevicesList();
    updateConnectionStatus();
}

void Self::notSupported()
{
    // The page is updated before the alert goes up, so it already shows the lost connection behind
    // it; the handlers below keep the same order.
    updateConnectionStatus();
    alert("Bluetooth Unsupported", "The Device Doesn't Support Bluetooth LE", "OK");
}

void Self::unauthorized()
{
    updateConnectionStatus();
    alert("Bluetooth Unauthorized", "Bluetooth LE Not Authorized", "OK");
}

void Self::poweredOff()
{
    updateConnectionStatus();
    alert("Bluetooth Powered Off",
          "Bluetooth Powered Off. The App Needs Bluetooth Powered On. Go to Settings to Turn Bluetooth Powered On",
          "OK");
}

void Self::connectionFailed()
{
    updateConnectionStatus();
    alert("Bluetooth Connection Error", "Stompdeck Connection Failed", "OK");
}

void Self::dataLost()
{
    // Only warns: the connection state and the views stay as they were.
    alert("", "KelvoStompdeck Data Lost. Please Get KelvoStompdeck Closer to Your Device.", "Close");
}

/*
 * Shows the engine's scan results as table rows and turns a tap into a connection request. The
 * page keeps no device list of its own: a reload reads count, names and connection state from the
 * engine again, by row index. visibilityChanged subscribes to the engine's notices and
 * viewWillDisappear unsubscribes, so the page reacts to them only in between. A tap freezes the
 * table; the failure handler, the service handler or the next visibilityChanged thaws it. Pulling
 * the list down runs a separate chain of delayed steps that ends in a new scan.
 */
#include "Application/Sources/ExternalControl/Pages/KelvoSDBluetoothDevicesViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Containers/TableViewCell.h"
#include "Platform/UI/Views/ClassRegistry.h"

using namespace Platform::UI;
namespace Notice = StompdeckNotifications;

namespace {

StompdeckEngine& board() { return IExternalControl::shared().stompdeck(); }

} // namespace

KelvoSDBluetoothDevicesViewController::~KelvoSDBluetoothDevicesViewController()
{
    // The delayed steps of a pull capture a bare this, so those still pending must be cancelled
    // before the page goes. The loop is looked up and tested first, because a page can be
    // destroyed when no run loop is installed.
    if (const auto loop = Platform::RunLoop::installed())
        loop->cancelPerforms(this);
}

void KelvoSDBluetoothDevicesViewController::registerClass(ClassRegistry& registry)
{
    using Self = KelvoSDBluetoothDevicesViewController;
    registry.defineClass(kClassName, "ViewController");
    // These outlet names tie the layout to the members. The code uses all three without a null
    // test, so the layout has to supply them.
    registry.addOutlet(kClassName, "devicesTable", &Self::table_);
    registry.addOutlet(kClassName, "searchingLabel", &Self::searchingLabel_);
    registry.addOutlet(kClassName, "searchingIndicator", &Self::indicator_);
}

KelvoSDBluetoothDevicesViewController::KelvoSDBluetoothDevicesViewController(bool tablet)
    : ViewController(kClassName), tablet_(tablet)
{
    registerExternalControlClasses();
}

void KelvoSDBluetoothDevicesViewController::viewDidLoad()
{
    table_->setSeparatorColor(Color::white(0.33f));
    addPullToRefresh();
    // The list asks for its rows as soon as it has a source: the status views exist by then.
    const auto self = std::static_pointer_cast<KelvoSDBluetoothDevicesViewController>(shared_from_this());
    table_->setDataSource(self);
    table_->setDelegate(self);
    // A scan already under way is left to run on; only an idle engine is started.
    if (!board().isScanningDevices())
        restartScan();
}

void KelvoSDBluetoothDevicesViewController::addPullToRefresh()
{
    refreshHeader_ = std::make_shared<View>();
    // The header sits directly above the first row, from -50 to 0, so it is out of sight at rest
    // and wholly in view at offset -50, the offset at which letting go starts a refresh.
    refreshHeader_->setFrame({0, -kPullThreshold, 320, kPullThreshold});
    refreshHeader_->setBackgroundColor(Color::clear());
    refreshLabel_ = std::make_shared<Label>();
    refreshLabel_->setFrame(refreshHeader_->bounds());
    refreshLabel_->setFont(Font::boldSystem(16));
    refreshLabel_->setTextAlignment(TextAlignment::Center);
    refreshLabel_->setTextColor(Color::white(1));
    refreshLabel_->setText(kReleaseFirstText);
    refreshHeader_->addSubview(refreshLabel_);
    table_->addSubview(refreshHeader_);
}

void KelvoSDBluetoothDevicesViewController::visibilityChanged()
{
    // Asking for the view loads it if need be, so the outlets used below are set.
    view();
    // Old observers go first; otherwise a second call would subscribe twice and each notice would
    // be handled twice.
    observers_.clear();
    auto& centre = IAppServices::shared().notifications();
    const auto follow = [&](const char* name, void (KelvoSDBluetoothDevicesViewController::*action)()) {
        observers_.push_back(
            centre.AddObserver(name, [this, action](const Platform::Notification&) { (this->*action)(); }));
    };
    // Radio state changes and newly found devices share a handler, since both only call for the
    // rows to be read again.
    for (const char* name :
         {Notice::kBluetoothIsWaitingStateChange, Notice::kBluetoothIsResetting, Notice::kBluetoothNotSupportingLE,
          Notice::kBluetoothUnauthorizedLE, Notice::kBluetoothPoweredOff, Notice::kBluetoothPoweredOn,
          Notice::kBluetoothDiscoveredDevice})
        follow(name, &KelvoSDBluetoothDevicesViewController::didChangeBluetoothDevices);
    // A disconnection is also announced when the player switches boards, which is why the shared
    // handler first asks the engine whether it is waiting for that drop.
    for (const char* name : {Notice::kBluetoothDisconnectedFromDevice, Notice::kBluetoothFailedConnectToDevice,
                             Notice::kBluetoothTimeoutDisconnectionFromDevice})
        follow(name, &KelvoSDBluetoothDevicesViewController::didFailBluetoothDevicesConnection);
    follow(Notice::kServiceInitialized, &KelvoSDBluetoothDevicesViewController::didInitializeBluetoothService);

    // viewWillDisappear stops the scan, so a page shown again on a tablet needs a new one. On the
    // first showing viewDidLoad may just have started it, and the test then avoids a second
    // restart.
    if (tablet_ && !board().isScanningDevices())
        restartScan();
    // Rows are drawn at once here: a board found connected while drawing stays selected.
    table_->deselectRow({0, 0}, false);
    table_->reloadData();
    // A page left while connecting dropped the observers that would have thawed the table, so it
    // is thawed here.
    table_->setUserInteractionEnabled(true);
}

void KelvoSDBluetoothDevicesViewController::viewWillDisappear(bool /*animated*/)
{
    if (board().isScanningDevices())
        board().stopScanDevices();
    observers_.clear();
}

// Counting the rows also switches between list and status views, so each reload sets them to match
// the engine: with no device the table is hidden and the searching text shown, with one or more
// the reverse.
int KelvoSDBluetoothDevicesViewController::numberOfRowsInSection(TableView& table, int /*section*/)
{
    const int count = board().getNumScannedDevices();
    if (count < 1) {
        table.setHidden(true);
        showControlsWithText(kSearchingText);
    } else {
        hideControls();
        table.setHidden(false);
    }
    return count;
}

std::shared_ptr<TableViewCell> KelvoSDBluetoothDevicesViewController::cellForRowAtIndexPath(TableView& table,
                                                                                            IndexPath path)
{
    // A reused cell may still carry another device's name, so text and colours are set on every
    // pass, not just for new cells.
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell)
        cell = TableViewCell::make(kCellIdentifier);
    // The connected device's row selects itself while it is built, so lastSelection_ follows the
    // engine even when the connection was not made by a tap here.
    if (board().getConnectionStatusForScannedDeviceAtIndex(path.row)) {
        lastSelection_ = path;
        table.selectRow(path, false, TableScrollPosition::Middle);
    }
    cell->setBackgroundColor(Color::white(0));
    cell->textLabel()->setText(board().getScannedDeviceNameAtIndex(path.row));
    cell->textLabel()->setTextColor(Color::white(1));
    return cell;
}

void KelvoSDBluetoothDevicesViewController::didSelectRowAtIndexPath(TableView&, IndexPath path)
{
    // A touch that belongs to a drag, or that lands while the refresh inset is showing, is not a
    // choice of device.
    if (scrolling_ || refreshing_)
        return;
    // Only a tablet's delegate hears of the start; the matching end comes from the failure or the
    // service handler.
    if (tablet_ && delegate_)
        delegate_->bluetoothDevicesViewControllerWillStartManagingConnection(*this);
    showControlsWithText(kConnectingText);
    board().connectScannedDeviceAtIndex(path.row);
    lastSelection_ = path;
    table_->setUserInteractionEnabled(false);
}

void KelvoSDBluetoothDevicesViewController::showControlsWithText(const std::string& text)
{
    searchingLabel_->setText(text);
    searchingLabel_->setHidden(false);
    indicator_->startAnimating();
    indicator_->setHidden(false);
}

void KelvoSDBluetoothDevicesViewController::hideControls()
{
    indicator_->stopAnimating();
    indicator_->setHidden(true);
    searchingLabel_->setHidden(true);
}

// Stops first whether or not a scan is running. Callers that must not disturb a running scan test
// isScanningDevices themselves.
void KelvoSDBluetoothDevicesViewController::restartScan()
{
    board().stopScanDevices();
    board().startScanDevices();
}

void KelvoSDBluetoothDevicesViewController::didChangeBluetoothDevices()
{
    // A reload passes through numberOfRowsInSection, which puts the connecting text away once
    // there are rows, so none is made while the engine waits for the old board to drop.
    if (!board().waitingDisconnection())
        table_->reloadData();
}

// The drop of the board left behind when another is chosen is not the end of the
// connection being made: the list stays frozen and the scan goes on.
void KelvoSDBluetoothDevicesViewController::didFailBluetoothDevicesConnection()
{
    if (board().waitingDisconnection())
        return;
    lastSelection_.reset();
    // Must come before the reload: with an empty list the reload shows the searching text again,
    // and hiding it afterwards would leave a blank page.
    hideControls();
    if (tablet_ && delegate_)
        delegate_->bluetoothDevicesViewControllerDidEndManagingConnection(*this);
    restartScan();
    table_->reloadData();
    table_->setUserInteractionEnabled(true);
}

void KelvoSDBluetoothDevicesViewController::didInitializeBluetoothService()
{
    if (delegate_) {
        // On a tablet the end is told before the close, pairing with the start sent at the tap; a
        // phone gets the close alone.
        if (tablet_)
            delegate_->bluetoothDevicesViewControllerDidEndManagingConnection(*this);
        delegate_->bluetoothDevicesViewControllerDidClose(*this);
    }
    table_->setUserInteractionEnabled(true);
}

void KelvoSDBluetoothDevicesViewController::scrollViewWillBeginDragging(ScrollView&)
{
    // A drag begun during a refresh leaves scrolling_ unset, so it does not change the header's
    // text.
    if (!refreshing_)
        scrolling_ = true;
}

void KelvoSDBluetoothDevicesViewController::scrollViewDidScroll(ScrollView& list)
{
    const float y = list.contentOffset().y;
    // During a refresh the top inset follows the list: at offset -20 it becomes 20, above 0 it is
    // dropped, and below -50 it stays as it was.
    if (refreshing_) {
        if (y > 0)
            list.setContentInset({});
        else if (y >= -kPullThreshold)
            list.setContentInset({-y, 0, 0, 0});
        return;
    }
    // The offset is negative while the list is pulled down: -30 shows the pull text, -60 the
    // release text.
    if (scrolling_ && y < 0)
        refreshLabel_->setText(y < -kPullThreshold ? kReleaseText : kPullText);
}

void KelvoSDBluetoothDevicesViewController::scrollViewDidEndDragging(ScrollView& list, bool /*willDecelerate*/)
{
    if (refreshing_)
        return;
    scrolling_ = false;
    if (list.contentOffset().y <= -kPullThreshold)
        startLoading();
}

// The header stays in view while the inset settles, then the scan starts over.
void KelvoSDBluetoothDevicesViewController::startLoading()
{
    // Blocks taps and a second pull until stopLoading clears it.
    refreshing_ = true;
    table_->setContentInset({kPullThreshold, 0, 0, 0});
    Platform::RunLoop::main().performAfter(kInsetSeconds, this, kRefresh, [this] { stopLoading(); });
}

// Drops the inset first and leaves the list half a second to settle, so the scan restarts about
// 0.3 + 0.5 = 0.8 seconds after the finger lifts.
void KelvoSDBluetoothDevicesViewController::stopLoading()
{
    refreshing_ = false;
    table_->setContentInset({});
    Platform::RunLoop::main().performAfter(kRescanSeconds, this, kStopLoadingComplete,
                                           [this] { stopLoadingComplete(); });
}

void KelvoSDBluetoothDevicesViewController::stopLoadingComplete()
{
    refreshLabel_->setText(kPullText);
    // Unlike viewDidLoad, this restarts even a running scan, because the player asked for a fresh
    // one.
    restartScan();
    table_->reloadData();
}

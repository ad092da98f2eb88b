/*
 * Declares a table page that is its own data source and delegate, together with the interface
 * through which it reports to its owner. The owner sets the delegate and calls visibilityChanged
 * when the page is shown; from then on engine notices and touches on the table drive it until
 * viewWillDisappear. scrolling_ and refreshing_ decide whether a tap counts, and tablet_ decides
 * whether the start and end of a connection are reported.
 */
#pragma once
// The foot controllers the scan found, one row each; a tap connects the board, and the page
// closes itself once that board is set up. While connecting the list is frozen. Pulling the
// list down 50 points or more restarts the scan.

#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Containers/TableViewDataSource.h"
#include "Platform/UI/Containers/TableViewDelegate.h"
#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <optional>
#include <vector>

// Declared ahead because the delegate interface takes the page by reference while the page holds a
// pointer to that interface.
class KelvoSDBluetoothDevicesViewController;

namespace Platform::UI {
class ClassRegistry;
} // namespace Platform::UI

// What the panel hears of the page; every call is optional.
class KelvoSDBluetoothDevicesDelegate {
public:
    virtual ~KelvoSDBluetoothDevicesDelegate() = default;
    // Sent on phone and tablet alike, once the board's service is initialized.
    virtual void bluetoothDevicesViewControllerDidClose(KelvoSDBluetoothDevicesViewController&) {}
    // Sent on a tablet only, just before the engine is asked to connect.
    virtual void bluetoothDevicesViewControllerWillStartManagingConnection(KelvoSDBluetoothDevicesViewController&) {}
    // Sent on a tablet only, after success or failure. It can arrive without a start before it,
    // since the loss of a board already connected ends here too.
    virtual void bluetoothDevicesViewControllerDidEndManagingConnection(KelvoSDBluetoothDevicesViewController&) {}
};

// viewDidLoad hands the page to the table through shared_from_this, so a std::shared_ptr must own
// it before its view loads.
class KelvoSDBluetoothDevicesViewController final : public Platform::UI::ViewController,
                                                    public Platform::UI::TableViewDataSource,
                                                    public Platform::UI::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "bluetoothDeviceCellID";
    static constexpr const char* kSearchingText = "Searching...";
    static constexpr const char* kConnectingText = "Connecting...";
    // The header's first text, seen until a pull or a finished refresh replaces it.
    static constexpr const char* kReleaseFirstText = "Release to Refresh";
    static constexpr const char* kPullText = "Pull down to refresh...";
    static constexpr const char* kReleaseText = "Release to refresh...";
    // One number serves as header height, release distance and refresh inset; they have to agree
    // for the header to fill the gap exactly.
    static constexpr float kPullThreshold = 50;
    static constexpr double kInsetSeconds = 0.3;
    static constexpr double kRescanSeconds = 0.5;

    // Serves both as the key in the class registry and as the name handed to the base class.
    static constexpr const char* kClassName = "KelvoSDBluetoothDevicesViewController";

    // The view comes from the layout of the class's name.
    explicit KelvoSDBluetoothDevicesViewController(bool tablet);
    ~KelvoSDBluetoothDevicesViewController() override;
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // Not owned: the delegate must outlive the page or be reset to null, which the page tests
    // before each call.
    void setDelegate(KelvoSDBluetoothDevicesDelegate* delegate) { delegate_ = delegate; }
    // The panel stacked the page: refresh it and follow the engine until it disappears.
    void visibilityChanged();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    int numberOfRowsInSection(Platform::UI::TableView&, int section) override;
    std::shared_ptr<Platform::UI::TableViewCell> cellForRowAtIndexPath(Platform::UI::TableView&,
                                                                       Platform::UI::IndexPath path) override;
    void didSelectRowAtIndexPath(Platform::UI::TableView&, Platform::UI::IndexPath path) override;
    void scrollViewWillBeginDragging(Platform::UI::ScrollView&) override;
    void scrollViewDidScroll(Platform::UI::ScrollView&) override;
    void scrollViewDidEndDragging(Platform::UI::ScrollView&, bool willDecelerate) override;

    const std::shared_ptr<Platform::UI::TableView>& devicesTable() const { return table_; }
    const std::shared_ptr<Platform::UI::Label>& searchingLabel() const { return searchingLabel_; }
    const std::shared_ptr<Platform::UI::ActivityIndicator>& searchingIndicator() const { return indicator_; }
    const std::shared_ptr<Platform::UI::Label>& refreshLabel() const { return refreshLabel_; }
    // Empty before any choice and again after a failed connection.
    std::optional<Platform::UI::IndexPath> lastSelection() const { return lastSelection_; }
    bool isRefreshing() const { return refreshing_; }

private:
    // Tells the page's two delayed steps apart on the run loop, where both are filed under the
    // same owner.
    enum Delayed : int { kRefresh = 1, kStopLoadingComplete };

    void showControlsWithText(const std::string& text);
    void hideControls();
    void restartScan();
    void addPullToRefresh();
    void startLoading();
    void stopLoading();
    void stopLoadingComplete();
    void didChangeBluetoothDevices();
    void didFailBluetoothDevicesConnection();
    void didInitializeBluetoothService();

    const bool tablet_;
    KelvoSDBluetoothDevicesDelegate* delegate_ = nullptr;
    // True from the start of a drag until the finger lifts, unless a refresh was running when the
    // drag began.
    bool scrolling_ = false;
    bool refreshing_ = false;
    std::optional<Platform::UI::IndexPath> lastSelection_;
    // This and the next two are filled from the layout and stay null until the view loads; the
    // refresh header and its label are built in code.
    std::shared_ptr<Platform::UI::TableView> table_;
    std::shared_ptr<Platform::UI::Label> searchingLabel_;
    std::shared_ptr<Platform::UI::ActivityIndicator> indicator_;
    std::shared_ptr<Platform::UI::View> refreshHeader_;
    std::shared_ptr<Platform::UI::Label> refreshLabel_;
    // Clearing this ends the subscriptions, whose handlers hold a bare this.
    std::vector<Platform::NotificationObserver> observers_;
};

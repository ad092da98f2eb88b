#pragma once
// The in-app menu: a navigation stack of pages from the menu archive (JSON lists, web
// pages), the settings panel, the news and the manual. On a tablet it shows in a popover at
// the menu button; on a phone it slides up over the main screen and down on "Close". It owns
// the updater that keeps its archive current, carries out its pages' actions (settings,
// news, manual, rating the application, telling a friend) and tells the screen that owns it
// when it opens and closes.

#include "MTK/GlobalMenu/GlobalMenuDelegate.h"
#include "MTK/GlobalMenu/GlobalMenuLinks.h"
#include "MTK/GlobalMenu/GlobalMenuPageFactory.h"
#include "MTK/GlobalMenu/GlobalMenuSettings.h"
#include "MTK/GlobalMenu/GlobalMenuUpdater.h"
#include "Platform/UI/Modals/PopoverController.h"
#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>

class NetworkReachability;
class UXDeferredAlert;

namespace Platform::UI {
class Control;
class NavigationController;
} // namespace Platform::UI

class GlobalMenuViewController final : public Platform::UI::ViewController,
                                       public Platform::UI::PopoverControllerDelegate,
                                       public GlobalMenuUpdaterDelegate {
public:
    static constexpr float kMenuWidth = 320, kMenuHeight = 480;
    static constexpr double kSlideSeconds = 0.4;
    static constexpr const char* kNotSetUp = "This service is not set up in this build.";

    // What the menu works with; all outlive it.
    struct Services {
        Platform::UserDefaults& defaults;
        Platform::HttpClient& http;
        const NetworkReachability& network;
        UXDeferredAlert& alerts;
        GlobalMenuLinks links;
        GlobalMenuPageFactory& pages;
    };
    struct Setup {
        GlobalMenuUpdaterSetup updater;
        GlobalMenuSettings settings;
        std::string displayName; // the application's name people see
        bool tablet = true;
        Platform::LogLine log;
    };

    // The presenting view is the main screen's view; the frame is the menu button's on a
    // tablet (where the popover points) and the main view's on a phone.
    static std::shared_ptr<GlobalMenuViewController> make(const Platform::UI::View::Ptr& presentingView,
                                                          Platform::UI::Rect presentationFrame, Services services,
                                                          Setup setup);
    GlobalMenuViewController(const Platform::UI::View::Ptr& presentingView, Platform::UI::Rect presentationFrame,
                             Services services, Setup setup);
    ~GlobalMenuViewController() override;

    std::string className() const override { return "GlobalMenuViewController"; }
    void viewDidLoad() override;

    // A new delegate (not the one held) that is not null runs the updater's start checks.
    void setDelegate(GlobalMenuDelegate* delegate);
    GlobalMenuDelegate* delegate() const { return delegate_; }
    void setSettingsViewController(Platform::UI::ViewController::Ptr page) { settings_ = std::move(page); }
    const Platform::UI::ViewController::Ptr& settingsViewController() const { return settings_; }
    void setManualViewController(Platform::UI::ViewController::Ptr page) { manual_ = std::move(page); }
    const Platform::UI::ViewController::Ptr& manualViewController() const { return manual_; }
    void setQuickStartViewController(Platform::UI::ViewController::Ptr page) { quickStart_ = std::move(page); }
    void setInfoLegalViewController(Platform::UI::ViewController::Ptr page) { infoLegal_ = std::move(page); }
    Platform::UI::Size preferredMenuSize() const { return preferredMenuSize_; }
    void setPreferredMenuSize(Platform::UI::Size size);

    void display();
    void closeButtonPressed(Platform::UI::Control* sender = nullptr);
    void displaySettings();
    void displayNews();
    void popToRoot();

    void loadFirstPage();
    void loadPage(const std::string& pathOrAddress, bool isLocal, bool checkForConnection);
    void loadSettingsPage();
    void loadNewsPage();
    void loadQuickStartPage();
    void loadInfoLegalPage();
    void loadManualPage();
    void loadRatingPage();
    void openRateLink();
    void loadMailPage();
    bool isConnectionAvailable();

    // The news not yet dismissed, as the news page last told; the badges show it.
    int numberOfNews() const { return newsCount_; }
    void newsUpdated(int count);

    void requestMenuUpdate() { updater_.requestMenuUpdate(); }
    GlobalMenuUpdater& updater() { return updater_; }
    std::filesystem::path getMenuFolder() const { return updater_.getMenuFolder(); }
    std::filesystem::path getUnzippedMenuFolder() const { return updater_.getUnzippedMenuFolder(); }
    static Platform::UI::Color getBackgroundColor() { return Platform::UI::Color::white(0.2f); }

    std::shared_ptr<Platform::UI::NavigationController> navigationController() const { return navigation_; }
    const std::shared_ptr<Platform::UI::PopoverController>& popover() const { return popover_; }
    bool isShown();

    void appMenuUpdateComplete() override { loadFirstPage(); }
    void popoverControllerDidDismissPopover(Platform::UI::PopoverController&) override;

private:
    void makeNavigation(const Platform::UI::ViewController::Ptr& root);
    void push(const Platform::UI::ViewController::Ptr& page);
    void pageShown(Platform::UI::ViewController& page);
    void showFullScreen(const Platform::UI::ViewController::Ptr& page, const std::string& title);
    void notSetUp();
    std::string storeName() const;

    std::weak_ptr<Platform::UI::View> presentingView_;
    Platform::UI::Rect presentationFrame_;
    Services services_;
    Setup setup_;
    Platform::UI::Size preferredMenuSize_{kMenuWidth, kMenuHeight};
    GlobalMenuUpdater updater_;
    GlobalMenuDelegate* delegate_ = nullptr;
    std::shared_ptr<Platform::UI::NavigationController> navigation_;
    bool settingsOnly_ = false; // the stack holds only the settings, opened before any page
    std::shared_ptr<Platform::UI::PopoverController> popover_;
    std::shared_ptr<Platform::UI::ActivityIndicator> activityIndicator_;
    Platform::UI::ViewController::Ptr settings_, manual_, quickStart_, infoLegal_;
    Platform::UI::ViewController::Ptr news_; // made once, with the first owner: it fetches the news
    int newsCount_ = 0;
};

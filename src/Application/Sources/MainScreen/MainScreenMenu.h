#pragma once
// The in-app menu as the main screen makes it: the desktop's network, links and mail behind
// it, the edition's shipped archive, the addresses from the settings, its pages and the
// manual viewer, and the main screen as its delegate.

#include "MTK/GlobalMenu/GlobalMenuPages.h"
#include "MTK/GlobalMenu/GlobalMenuViewController.h"
#include "MTK/GlobalMenu/ManualViewController.h"
#include "MTK/Nxux/ReachabilityAlerts.h"
#include "Platform/Mail/MailComposer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/UrlOpener/UrlOpener.h"

#include <memory>
#include <optional>
#include <string>

class MainScreenMenu {
public:
    // The presenting frame is the menu button's on a tablet, the main view's on a phone.
    std::shared_ptr<GlobalMenuViewController> make(const Platform::UI::View::Ptr& mainView,
                                                   Platform::UI::Rect presentingFrame, bool tablet,
                                                   const std::string& edition);
    // The manual viewer, given the router's manual address when a router is set; after make().
    std::shared_ptr<ManualViewController> makeManual() const;

private:
    std::unique_ptr<Platform::HttpClient> http_;
    std::unique_ptr<Platform::UrlOpener> opener_;
    Platform::MailComposer mail_;
    SystemNetworkReachability network_;
    std::unique_ptr<GlobalMenuPages> pages_;
    GlobalMenuSettings settings_;
    std::optional<std::string> manualUrl_;
};

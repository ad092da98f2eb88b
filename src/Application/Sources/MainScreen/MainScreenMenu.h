#pragma once
// The in-app menu as the main screen makes it: the desktop's network, links and mail behind
// it, the edition's shipped archive, the addresses from the settings, and the main screen
// as its delegate.

#include "Application/Sources/MainScreen/Standins/MenuPagesStandin.h"
#include "MTK/GlobalMenu/GlobalMenuViewController.h"
#include "MTK/Nxux/ReachabilityAlerts.h"
#include "Platform/Mail/MailComposer.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/UrlOpener/UrlOpener.h"

#include <memory>
#include <string>

class MainScreenMenu {
public:
    // The presenting frame is the menu button's on a tablet, the main view's on a phone.
    std::shared_ptr<GlobalMenuViewController> make(const Platform::UI::View::Ptr& mainView,
                                                   Platform::UI::Rect presentingFrame, bool tablet,
                                                   const std::string& edition);

private:
    std::unique_ptr<Platform::HttpClient> http_;
    std::unique_ptr<Platform::UrlOpener> opener_;
    Platform::MailComposer mail_;
    SystemNetworkReachability network_;
    MenuPagesStandin pages_;
};

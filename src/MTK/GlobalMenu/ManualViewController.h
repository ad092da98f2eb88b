#pragma once
// The online user manual in a web view. The address is set once and reloaded at every
// showing; the manual's own links can close the viewer, hide its close bar, or leave the
// program for the browser or the store (only through the desktop's allow-list). Inside the
// menu's navigation stack it is popped; over the main screen it slides down and away.

#include "Platform/UI/Navigation/Toolbar.h"
#include "Platform/UI/Services/WebView.h"
#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <functional>
#include <string>
#include <vector>

struct ManualSetup {
    std::vector<std::string> storeLinkPrefixes;
    std::function<bool(const std::string& url)> openUrl;
};

class ManualViewController final : public Platform::UI::ViewController, public Platform::UI::WebViewDelegate {
public:
    static constexpr double kTimeoutSeconds = 60;
    static constexpr double kSlideSeconds = 0.4;
    // Its layout, which gives it its web view, the waiting cover and the close bar.
    static constexpr const char* kLayout = "ManualViewController";

    explicit ManualViewController(ManualSetup setup);
    std::string className() const override { return "ManualViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Keeps the address for every later showing, and loads it now when the view exists.
    void openUrlPage(const std::string& url);
    const std::string& pendingOpenUrl() const { return pendingOpenUrl_; }
    void gotoUrl(const std::string& url);
    void hidePanel();

    bool shouldStartLoadWithRequest(Platform::UI::WebView&, const std::string& url) override;
    void webViewDidStartLoad(Platform::UI::WebView&) override;
    void webViewDidFinishLoad(Platform::UI::WebView&) override;

    const std::shared_ptr<Platform::UI::WebView>& webView() const { return webView_; }
    const Platform::UI::View::Ptr& waitingBlack() const { return waitingBlack_; }
    const std::shared_ptr<Platform::UI::Toolbar>& closeToolbar() const { return closeToolbar_; }

private:
    static void registerClass();
    bool insideNavigation() const;

    ManualSetup setup_;
    std::string pendingOpenUrl_;
    std::shared_ptr<Platform::UI::WebView> webView_;
    Platform::UI::View::Ptr waitingBlack_;
    std::shared_ptr<Platform::UI::Label> waitingLabel_;
    std::shared_ptr<Platform::UI::ActivityIndicator> waitingIndicator_;
    std::shared_ptr<Platform::UI::Toolbar> closeToolbar_;
};

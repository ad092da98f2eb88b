#pragma once
// A menu page that is HTML: a file of the unpacked menu (a local page) or a page on the
// maker's servers (a remote page). Its links are routed: special schemes run menu actions or
// open other menu pages, store, browser and affiliate links leave the program (only through
// the desktop's allow-list), everything else loads. A local page tells its footer buttons
// through its script object "footer_data" and is given "debug_mode", "app_country" and a call
// of "init()" after each load.

#include "MTK/GlobalMenu/GlobalMenuSettings.h"
#include "Platform/UI/Services/WebView.h"
#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/BarButtonItem.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GlobalMenuViewController;

namespace Platform::UI {
class Control;
}

struct GlobalMenuWebSetup {
    GlobalMenuSettings links; // store prefixes and affiliate hosts
    std::string country;      // the country code of the user's locale, "FR"
    // Opens an address outside the program, through the desktop's allow-list.
    std::function<bool(const std::string& url)> openUrl;
};

class GlobalMenuWebViewController final : public Platform::UI::ViewController, public Platform::UI::WebViewDelegate {
public:
    static constexpr double kTimeoutSeconds = 60;
    static constexpr const char* kUpdating = "Updating...";
    // One evaluation gives what the page tells of itself: its footer and its title, as JSON
    // {"count": text, "entries": [{"name", "action"}...], "title": text}.
    static const char* const kPageScript;
    // A page's footer has at most so many entries, whatever count it claims.
    static constexpr int kMostFooterEntries = 16;

    GlobalMenuWebViewController(std::string page, bool local, GlobalMenuViewController& menu, GlobalMenuWebSetup setup);
    std::string className() const override { return "GlobalMenuWebViewController"; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void load() { openUrlPage(urlToDisplay_); }
    void openUrlPage(const std::string& page);
    void footerButtonPressed(Platform::UI::Control* sender);
    // The footer as the page tells it; the toolbar shows when it has entries.
    void populateBottomBar();

    bool shouldStartLoadWithRequest(Platform::UI::WebView&, const std::string& url) override;
    void webViewDidStartLoad(Platform::UI::WebView&) override;
    void webViewDidFinishLoad(Platform::UI::WebView&) override;
    void didFailLoadWithError(Platform::UI::WebView&, const std::string& error) override;

    const std::string& urlToDisplay() const { return urlToDisplay_; }
    bool isLocalPage() const { return local_; }
    const std::shared_ptr<Platform::UI::WebView>& webView() const { return webView_; }
    const std::shared_ptr<Platform::UI::Label>& disconnectedLabel() const { return disconnected_; }
    const std::shared_ptr<Platform::UI::ActivityIndicator>& activityIndicator() const { return indicator_; }
    const std::vector<std::shared_ptr<Platform::UI::BarButtonItem>>& footerItems() const { return footer_; }

private:
    struct Footer {
        int count = 0;
        std::vector<std::pair<std::string, std::string>> entries; // name, link
        std::string title;
    };
    bool route(const std::string& url);
    void injectJavascriptParameters();
    void readPage(bool thenFooter);
    void showFooter(const Footer& footer);
    void showBottomBar(bool shown);
    std::string shownPageName() const;
    void openOutside(const std::string& url) const;

    std::string urlToDisplay_;
    bool local_;
    std::weak_ptr<GlobalMenuViewController> menu_;
    GlobalMenuWebSetup setup_;
    std::shared_ptr<Platform::UI::WebView> webView_;
    std::shared_ptr<Platform::UI::ActivityIndicator> indicator_;
    std::shared_ptr<Platform::UI::Label> disconnected_;
    std::vector<std::shared_ptr<Platform::UI::BarButtonItem>> footer_;
};

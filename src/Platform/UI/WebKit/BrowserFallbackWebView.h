#pragma once
// The web view where WebKit cannot start: remote pages the delegate allows open in the user's
// web browser and the load reports a failure, since nothing shows here; local pages and
// scripts fail with the reason WebKit did not start.

#include "Platform/UI/Services/WebView.h"

namespace Platform::UI {

class BrowserFallbackWebView : public WebView {
public:
    using OpenInBrowser = std::function<bool(const std::string& url)>;
    static constexpr const char* kOpenedInBrowserError = "The page opened in your web browser.";

    BrowserFallbackWebView(std::string reason, OpenInBrowser openInBrowser);

    void loadHTMLString(const std::string& html, const std::string& baseUrl) override;
    void evaluateScript(const std::string& script, ScriptDone done) override;
    void stopLoading() override {}
    bool canGoBack() const override { return false; }
    void goBack() override {}
    bool isLoading() const override { return false; }

protected:
    void startRequest(const std::string& url, double timeoutSeconds) override;
    void cancelTimedOutLoad() override {}

private:
    std::string reason_;
    OpenInBrowser openInBrowser_;
};

} // namespace Platform::UI

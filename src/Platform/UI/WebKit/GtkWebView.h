#pragma once
// A web view drawn by WebKitGTK. Every navigation the page makes (links, scripts, forms,
// redirects, new-window requests) asks the delegate first; a new-window request the delegate
// allows loads in this view, so no window is ever opened. A certificate the system does not
// trust, a server that cannot be reached and the web process ending all fail the load.
//
// While the view is in a window a host shows, the page is an X child window of the host's
// window over the view's frame, clipped to its ancestors; it follows the frame at every display
// tick and is taken off the screen when the view, an ancestor or the window is hidden or
// transparent, or the view leaves the window.

#include "Platform/UI/Services/WebView.h"
#include "Platform/UI/WebKit/WebKitModule.h"

#include <memory>
#include <optional>

namespace Platform::UI {

class GtkSession;

class GtkWebView : public WebView, private WebKitPageEvents {
public:
    static constexpr const char* kProcessEndedError = "The page stopped unexpectedly.";
    static constexpr const char* kBadCertificateError = "The certificate for this server is not trusted.";
    static constexpr const char* kNotAnAddressError = "The address is not a valid URL.";
    static constexpr const char* kValueTooLongError = "The script's value is too long.";
    // Longer script values are refused rather than copied whole into the interface.
    static constexpr std::size_t kMaxScriptValueBytes = 1 << 20;

    explicit GtkWebView(GtkSession& session);
    ~GtkWebView() override;

    void loadHTMLString(const std::string& html, const std::string& baseUrl) override;
    void evaluateScript(const std::string& script, ScriptDone done) override;
    void stopLoading() override;
    bool canGoBack() const override;
    void goBack() override;
    bool isLoading() const override { return loading_; }

    // Ends the page's web process, as a crash would.
    void terminateWebProcess();

protected:
    void startRequest(const std::string& url, double timeoutSeconds) override;
    void cancelTimedOutLoad() override;

private:
    Decision decide(const std::string& url, Navigation kind) override;
    void loadStarted() override;
    void loadFinished() override;
    void loadFailed(const std::string& message) override;
    void badCertificate() override;
    void processEnded() override;
    // Our own load is about to reach WebKit, which asks again: its first question is answered.
    void expectOwnLoad(double timeoutSeconds);
    // Where the page belongs in the host's window now (in `points`, the window's points it
    // covers); nothing when it is not to be seen.
    std::optional<PixelRect> wantedPlace(Rect& points) const;
    void followFrame();

    GtkSession& session_;
    std::unique_ptr<WebKitPage> page_;
    std::optional<PixelRect> placed_;
    Rect placedPoints_;
    std::weak_ptr<Responder> placedIn_; // the window the page is placed in
    std::optional<double> ownLoadTimeout_;
    bool loading_ = false;
    bool ended_ = false; // the current load already failed or was stopped
};

} // namespace Platform::UI

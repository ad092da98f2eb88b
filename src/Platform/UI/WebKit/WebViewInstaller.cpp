/*
 * Registers a factory that asks for a WebKit session each time a view is made and hands out the
 * browser fallback when none comes back.
 */
#include "Platform/UI/WebKit/WebViewInstaller.h"

#include "Platform/UI/WebKit/GtkSession.h"
#include "Platform/UI/WebKit/GtkWebView.h"

namespace Platform::UI {

namespace {

std::string withReason(const std::string& text, const std::string& reason)
{
    // Only the first %@ is replaced, and its two characters are skipped: "here: %@. Links" with
    // the reason "x" gives "here: x. Links".
    const auto at = text.find("%@");
    return at == std::string::npos ? text : text.substr(0, at) + reason + text.substr(at + 2);
}

} // namespace

void installWebViews(WebViewSetup setup)
{
    auto shared = std::make_shared<WebViewSetup>(std::move(setup));
    shared->log = Platform::OrStandardLog(shared->log);
    // Held by shared pointer so that copies of the factory share one flag and the warning stays
    // single.
    auto warned = std::make_shared<bool>(false);
    WebView::installFactory([shared, warned]() -> std::shared_ptr<WebView> {
        // Stays the reason when the switch skips the session start.
        std::string why = "WebKit is switched off";
        GtkSession* session = shared->keepWebKitFromStarting
                                  ? nullptr
                                  : GtkSession::start(shared->webKitModule, shared->dataFolder, &why);
        if (session)
            return std::make_shared<GtkWebView>(*session);
        if (!*warned) {
            *warned = true;
            shared->log("web pages open in the web browser: " + why);
            if (shared->alerts)
                shared->alerts->Show({"", withReason(kNoWebViewAlert, why), {"Done"}});
        }
        return std::make_shared<BrowserFallbackWebView>(why, shared->openInBrowser);
    });
}

} // namespace Platform::UI

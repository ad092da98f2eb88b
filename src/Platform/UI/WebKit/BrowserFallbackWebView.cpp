/*
 * Each load the delegate allows ends in a reported failure, and a script is answered through
 * answerLater, so nothing is left waiting for WebKit.
 */
#include "Platform/UI/WebKit/BrowserFallbackWebView.h"

namespace Platform::UI {

namespace {

bool isRemote(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

} // namespace

BrowserFallbackWebView::BrowserFallbackWebView(std::string reason, OpenInBrowser openInBrowser)
    : reason_(std::move(reason)), openInBrowser_(std::move(openInBrowser))
{
}

void BrowserFallbackWebView::startRequest(const std::string& url, double)
{
    if (!askDelegate(url))
        return;
    // An empty std::function throws when called, hence the test first; a browser that returns
    // false leaves the stored reason.
    if (isRemote(url) && openInBrowser_ && openInBrowser_(url))
        reportFailure(kOpenedInBrowserError);
    else
        reportFailure(reason_);
}

void BrowserFallbackWebView::loadHTMLString(const std::string&, const std::string& baseUrl)
{
    if (askDelegate(baseUrl))
        reportFailure(reason_);
}

void BrowserFallbackWebView::evaluateScript(const std::string&, ScriptDone done)
{
    answerLater(currentPage(), std::move(done), ScriptResult::failure(reason_));
}

} // namespace Platform::UI

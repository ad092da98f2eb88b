/*
 * Picks the concrete view to create and keeps the page and load bookkeeping that its subclasses
 * call into. A navigation is meant to go through askDelegate, reportStart, then reportFinish or
 * reportFailure, with pageReplaced arming the time-out.
 */
#include "Platform/UI/Services/WebView.h"

#include "Platform/UI/Services/RecordingWebView.h"

namespace Platform::UI {

namespace {

WebView::Factory& installedFactory()
{
    // Built on first use, so a factory can be installed even during static initialisation.
    static WebView::Factory factory;
    return factory;
}

} // namespace

void WebView::installFactory(Factory factory) { installedFactory() = std::move(factory); }

std::shared_ptr<WebView> WebView::make()
{
    if (const auto& factory = installedFactory())
        if (auto view = factory())
            return view;
    return std::make_shared<RecordingWebView>();
}

void WebView::pageReplaced(double timeoutSeconds)
{
    pageGone();
    loadTimer_.start(timeoutSeconds, false, [this] {
        cancelTimedOutLoad();
        reportFailure(kTimedOutError);
    });
}

void WebView::pageGone()
{
    // Dropping the old object expires the weak tokens taken from it, which is how answerLater
    // knows to stay silent.
    page_ = std::make_shared<const int>(0);
    loadEnded();
}

void WebView::answerLater(PageToken page, ScriptDone done, ScriptResult result)
{
    if (!done)
        return;
    Platform::RunLoop::main().performAfter(0.0, [page, done = std::move(done), result = std::move(result)] {
        if (!page.expired())
            done(result);
    });
}

bool WebView::askDelegate(const std::string& url)
{
    auto d = delegate();
    return !d || d->shouldStartLoadWithRequest(*this, url);
}

void WebView::reportStart()
{
    if (auto d = delegate())
        d->webViewDidStartLoad(*this);
}

void WebView::reportFinish()
{
    loadEnded();
    if (auto d = delegate())
        d->webViewDidFinishLoad(*this);
}

void WebView::reportFailure(const std::string& error)
{
    // The timer stops before the delegate hears, so a load started from its callback keeps its own
    // timer.
    loadEnded();
    if (auto d = delegate())
        d->didFailLoadWithError(*this, error);
}

} // namespace Platform::UI

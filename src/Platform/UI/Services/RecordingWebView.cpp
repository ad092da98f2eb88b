#include "Platform/UI/Services/RecordingWebView.h"

namespace Platform::UI {

bool RecordingWebView::begin(const std::string& url)
{
    auto d = delegate();
    if (d && !d->shouldStartLoadWithRequest(*this, url))
        return false;
    loading_ = true;
    if (d)
        d->webViewDidStartLoad(*this);
    return true;
}

void RecordingWebView::loadRequest(const std::string& url)
{
    calls_.push_back("load " + url);
    if (begin(url))
        history_.push_back(url);
}

void RecordingWebView::loadHTMLString(const std::string&, const std::string& baseUrl)
{
    calls_.push_back("html " + baseUrl);
    if (begin(baseUrl))
        history_.push_back(baseUrl);
}

void RecordingWebView::stopLoading()
{
    calls_.push_back("stop");
    loading_ = false;
}

void RecordingWebView::goBack()
{
    calls_.push_back("back");
    if (!canGoBack())
        return;
    history_.pop_back();
    begin(history_.back());
}

void RecordingWebView::finishLoad()
{
    if (!loading_)
        return;
    loading_ = false;
    if (auto d = delegate())
        d->webViewDidFinishLoad(*this);
}

void RecordingWebView::failLoad(const std::string& error)
{
    if (!loading_)
        return;
    loading_ = false;
    if (auto d = delegate())
        d->didFailLoadWithError(*this, error);
}

} // namespace Platform::UI

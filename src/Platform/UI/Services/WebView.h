#pragma once
// A view that shows web pages. What draws them is behind this interface; until the program
// has one, screens get a recording view that shows nothing and reports loads when told.

#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

namespace Platform::UI {

class WebView;

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoadWithRequest(WebView&, const std::string& /*url*/) { return true; }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void didFailLoadWithError(WebView&, const std::string& /*error*/) {}
};

class WebView : public View {
public:
    std::string className() const override { return "WebView"; }

    void setDelegate(const std::shared_ptr<WebViewDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }

    virtual void loadRequest(const std::string& url) = 0;
    virtual void loadHTMLString(const std::string& html, const std::string& baseUrl) = 0;
    virtual void stopLoading() = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual bool isLoading() const = 0;

private:
    std::weak_ptr<WebViewDelegate> delegate_;
};

} // namespace Platform::UI

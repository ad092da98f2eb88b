#pragma once
// A view that shows web pages. What draws them is behind this interface: the program installs
// its kind with WebView::installFactory, and until it does, and in tests, views are recording
// ones that show nothing.
//
// Every navigation asks the delegate first, with its full address; a refusal loads and reports
// nothing. A load not finished within its time-out fails with kTimedOutError. Script answers
// always come later on the main run loop, in the order asked, and never for a page that a
// newer load replaced or for a view that is gone.

#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/View.h"

#include <functional>
#include <memory>
#include <optional>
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

// A script's value as JavaScript's String() writes it, or the message of what it threw.
struct ScriptResult {
    std::string value;
    std::optional<std::string> error;

    static ScriptResult failure(std::string message) { return {{}, std::move(message)}; }
    bool operator==(const ScriptResult&) const = default;
};

class WebView : public View {
public:
    using ScriptDone = std::function<void(const ScriptResult&)>;
    using Factory = std::function<std::shared_ptr<WebView>()>;
    // Lives as long as the page it stands for.
    using PageToken = std::weak_ptr<const int>;

    // The time-out of a request that names none, as the platform's default request has.
    static constexpr double kDefaultTimeoutSeconds = 60.0;
    static constexpr const char* kTimedOutError = "The request timed out.";

    std::string className() const override { return "WebView"; }

    // The kind the program installed; a null factory brings the recording view back.
    static void installFactory(Factory factory);
    static std::shared_ptr<WebView> make();

    void setDelegate(const std::shared_ptr<WebViewDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }

    void loadRequest(const std::string& url, double timeoutSeconds = kDefaultTimeoutSeconds)
    {
        startRequest(url, timeoutSeconds);
    }
    virtual void loadHTMLString(const std::string& html, const std::string& baseUrl) = 0;
    virtual void evaluateScript(const std::string& script, ScriptDone done) = 0;
    virtual void stopLoading() = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual bool isLoading() const = 0;

protected:
    virtual void startRequest(const std::string& url, double timeoutSeconds) = 0;
    // Ends the load that ran out of time; the view then reports kTimedOutError.
    virtual void cancelTimedOutLoad() = 0;

    // A new page replaces the old one: answers still owed to the old page are dropped, and the
    // load fails unless loadEnded comes within the time-out.
    void pageReplaced(double timeoutSeconds);
    void loadEnded() { loadTimer_.stop(); }
    // The page went without a new one: its answers are dropped and no load is timed.
    void pageGone();
    // The page now shown, for an answer that comes back later.
    PageToken currentPage() const { return page_; }
    // Hands `done` its answer on the main run loop, unless the page (and with it its view) goes
    // first.
    static void answerLater(PageToken page, ScriptDone done, ScriptResult result);
    bool askDelegate(const std::string& url);
    void reportStart();
    void reportFinish();
    void reportFailure(const std::string& error);

private:
    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<const int> page_ = std::make_shared<const int>(0);
    Platform::Timer loadTimer_;
};

} // namespace Platform::UI

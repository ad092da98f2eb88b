#pragma once
// A web view that loads nothing: it writes down every call, asks the delegate before each
// load and tells it a load started; finishLoad and failLoad end the current load as a page
// would.

#include "Platform/UI/Services/WebView.h"

#include <vector>

namespace Platform::UI {

class RecordingWebView : public WebView {
public:
    std::string className() const override { return "RecordingWebView"; }

    void loadRequest(const std::string& url) override;
    void loadHTMLString(const std::string& html, const std::string& baseUrl) override;
    void stopLoading() override;
    bool canGoBack() const override { return history_.size() > 1; }
    void goBack() override;
    bool isLoading() const override { return loading_; }

    void finishLoad();
    void failLoad(const std::string& error);
    // Each call as one line: "load URL", "html BASE", "stop", "back".
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<std::string>& history() const { return history_; }

private:
    bool begin(const std::string& url);

    std::vector<std::string> calls_, history_;
    bool loading_ = false;
};

} // namespace Platform::UI

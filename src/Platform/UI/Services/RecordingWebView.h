#pragma once
// A web view that loads nothing: it writes down every call, asks the delegate before each
// load and tells it a load started; finishLoad and failLoad end the current load as a page
// would, and a load left unended fails when its time-out passes on the run loop. Scripts are
// answered from the table a test gives, and any other script with an error.

#include "Platform/UI/Services/WebView.h"

#include <map>
#include <vector>

namespace Platform::UI {

class RecordingWebView : public WebView {
public:
    static constexpr const char* kUnknownScriptError = "No answer for this script.";

    std::string className() const override { return "RecordingWebView"; }

    void loadHTMLString(const std::string& html, const std::string& baseUrl) override;
    void evaluateScript(const std::string& script, ScriptDone done) override;
    void stopLoading() override;
    bool canGoBack() const override { return history_.size() > 1; }
    void goBack() override;
    bool isLoading() const override { return loading_; }

    void finishLoad();
    void failLoad(const std::string& error);
    void setScriptAnswers(std::map<std::string, ScriptResult> answers) { answers_ = std::move(answers); }
    // Each call as one line: "load URL TIMEOUT", "html BASE", "eval SCRIPT", "stop", "back".
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<std::string>& history() const { return history_; }

protected:
    void startRequest(const std::string& url, double timeoutSeconds) override;
    void cancelTimedOutLoad() override { loading_ = false; }

private:
    bool begin(const std::string& url, double timeoutSeconds);

    std::vector<std::string> calls_, history_;
    std::map<std::string, ScriptResult> answers_;
    bool loading_ = false;
};

} // namespace Platform::UI

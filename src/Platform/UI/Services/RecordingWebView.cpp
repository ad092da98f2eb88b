/*
 * Stands in for a web view by logging calls and keeping a loading flag and a history. New loads
 * and goBack go through begin, which asks the delegate first; the load then stays open until it is
 * finished, failed, stopped or timed out.
 */
#include "Platform/UI/Services/RecordingWebView.h"

#include <array>
#include <charconv>

namespace Platform::UI {

namespace {

// Gives the shortest text that reads back as the same number: 60.0 becomes "60" and 0.5 stays
// "0.5".
std::string secondsText(double seconds)
{
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), seconds).ptr;
    return std::string(text.data(), end);
}

} // namespace

bool RecordingWebView::begin(const std::string& url, double timeoutSeconds)
{
    if (!askDelegate(url))
        return false;
    pageReplaced(timeoutSeconds);
    loading_ = true;
    reportStart();
    return true;
}

void RecordingWebView::startRequest(const std::string& url, double timeoutSeconds)
{
    // Logged before the delegate is asked, so a refused load shows in calls() but not in
    // history().
    calls_.push_back("load " + url + " " + secondsText(timeoutSeconds));
    if (begin(url, timeoutSeconds))
        history_.push_back(url);
}

void RecordingWebView::loadHTMLString(const std::string&, const std::string& baseUrl)
{
    calls_.push_back("html " + baseUrl);
    if (begin(baseUrl, kDefaultTimeoutSeconds))
        history_.push_back(baseUrl);
}

void RecordingWebView::evaluateScript(const std::string& script, ScriptDone done)
{
    calls_.push_back("eval " + script);
    const auto answer = answers_.find(script);
    answerLater(currentPage(), std::move(done),
                answer == answers_.end() ? ScriptResult::failure(kUnknownScriptError) : answer->second);
}

void RecordingWebView::stopLoading()
{
    calls_.push_back("stop");
    loading_ = false;
    loadEnded();
}

void RecordingWebView::goBack()
{
    calls_.push_back("back");
    if (!canGoBack())
        return;
    history_.pop_back();
    // With a history of A, B, B is dropped and A loaded; A is still in the list, so it is not
    // pushed again.
    begin(history_.back(), kDefaultTimeoutSeconds);
}

void RecordingWebView::finishLoad()
{
    if (!loading_)
        return;
    // Cleared before the report, so a new load begun by the delegate during it keeps its flag.
    loading_ = false;
    reportFinish();
}

void RecordingWebView::failLoad(const std::string& error)
{
    if (!loading_)
        return;
    loading_ = false;
    reportFailure(error);
}

} // namespace Platform::UI

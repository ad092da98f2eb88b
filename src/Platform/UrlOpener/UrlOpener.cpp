/*
 * Checks an address against the allowed schemes and, if it passes, hands it to xdg-open in a child
 * process. Opening goes through the same check that callers can ask for beforehand, so the two
 * answers agree.
 */
#include "Platform/UrlOpener/UrlOpener.h"

#include "Platform/Desktop/ChildProcess.h"
#include "Platform/Net/ParsedUrl.h"
#include "Platform/Net/RedactedText.h"

#include <algorithm>
#include <cctype>

namespace Platform {

namespace {

// What of a refused address the log shows: enough to recognise it, never a page of text.
constexpr size_t kLoggedCharacters = 120;

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which bytes above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Unprintable bytes, line breaks included, become '?', so the text cannot split a log line. A text
// of 130 bytes shows its first 120 and then "...".
std::string Printable(const std::string& text)
{
    std::string shown;
    for (const char c : text.substr(0, kLoggedCharacters))
        shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    return shown + (text.size() > kLoggedCharacters ? "..." : "");
}

} // namespace

UrlOpener::UrlOpener(std::vector<std::string> storeSchemes, Log log) : log_(OrStandardLog(std::move(log)))
{
    // Kept in lower case because mayOpen compares schemes exactly.
    for (auto& scheme : storeSchemes)
        storeSchemes_.push_back(Lower(scheme));
}

bool UrlOpener::mayOpen(const std::string& url) const
{
    const auto parsed = ParseUrl(url);
    if (!parsed || parsed->host.empty())
        return false;
    return parsed->scheme == "http" || parsed->scheme == "https" ||
           std::find(storeSchemes_.begin(), storeSchemes_.end(), parsed->scheme) != storeSchemes_.end();
}

bool UrlOpener::open(const std::string& url)
{
    if (!mayOpen(url)) {
        log_("refused to open \"" + Printable(WithoutUserInfo(url)) + "\": only web and store addresses open");
        return false;
    }
    // The callback does nothing, so a failure of xdg-open after its start goes unreported.
    if (!ChildProcess::Start({"xdg-open", url}, [](int) {})) {
        log_("no program can open addresses (xdg-open is missing)");
        return false;
    }
    return true;
}

} // namespace Platform

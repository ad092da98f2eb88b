// Which addresses open outside the program, and what xdg-open is handed.

#include "Platform/UrlOpener/UrlOpener.h"

#include "Support/Net/RecordingCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Platform::UrlOpener;

TEST(UrlOpener, OnlyWebAndStoreAddressesWithAHostOpen)
{
    const struct {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://a/b", true},
        {"http://a", true},
        {"HTTPS://Example.org/x?y=1", true},
        {"tonestore://app/1234", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"x.desktop", false},
        {"ftp://a", false},
        {"", false},
        {"https://", false},
        {"tonestore:1234", false},
        {"https://a/b c", false},
        {"https://a/\n--help", false},
        {"-https://a", false},
        {"https://a/caf\xc3\xa9", true},
        {"https://a/\xff\xfe", false},
    };
    std::vector<std::string> log;
    UrlOpener opener({"TONESTORE"}, [&](const std::string& line) { log.push_back(line); });
    int refused = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(opener.mayOpen(c.url), c.opens) << c.url;
        if (!c.opens) {
            EXPECT_FALSE(opener.open(c.url)) << c.url;
            ++refused;
        }
    }
    EXPECT_EQ(static_cast<int>(log.size()), refused) << "one log line a refusal";
}

TEST(UrlOpener, AnAllowedAddressGoesToXdgOpenAsItIs)
{
    TestSupport::RecordingCommand xdgOpen("xdg-open", 0);
    UrlOpener opener({}, [](const std::string&) {});
    ASSERT_TRUE(opener.open("https://example.org/manual?page=2#amps"));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (xdgOpen.arguments().empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(xdgOpen.arguments(), std::vector<std::string>{"https://example.org/manual?page=2#amps"});
}

TEST(UrlOpener, RefusalsLogNoPassword)
{
    std::string log;
    UrlOpener opener({}, [&](const std::string& line) { log += line; });
    EXPECT_FALSE(opener.open("ftp://joe:hunter2@example.org/"));
    EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
}

} // namespace

// The directory address of an FTP account, as typed by the user.

#include "MTK/FTP/FtpDirectoryUrl.h"

#include <gtest/gtest.h>

namespace {

struct UrlCase {
    const char* server;
    const char* path;
    std::optional<std::string> url;
};

TEST(FtpDirectoryUrlTest, ServerAndPathMakeOneDirectoryAddress)
{
    const UrlCase cases[] = {
        {"h", "/music", "ftp://h/music/"},
        {"ftp://h/", "a/", "ftp://h/a/"},
        {"h", "/", "ftp://h//"},
        {"ftps://h", "x", "ftps://h/x/"},
        {"h:2121", "My Mixes/2026", "ftp://h:2121/My%20Mixes/2026/"},
        // Only FTP is spoken: another scheme would write elsewhere (file:// a local file).
        {"file:///tmp", "x", std::nullopt},
        {"http://h", "x", std::nullopt},
        {"ftp://", "x", std::nullopt},
        {"", "x", std::nullopt},
        {"my host", "x", std::nullopt},
        {"h\r\nDELE x", "x", std::nullopt},
        {"h", "a\r\nDELE b", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FtpDirectoryUrl(c.server, c.path), c.url) << c.server << " + " << c.path;
}

} // namespace

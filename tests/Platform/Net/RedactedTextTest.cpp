// What error texts and log lines keep of an address: never its user part.

#include "Platform/Net/RedactedText.h"

#include <gtest/gtest.h>

namespace {

TEST(RedactedText, UserPartsAreCutFromEveryAddress)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"ftp://joe:s3cret@host/dir/", "ftp://host/dir/"},
        {"failed: https://a@b@c.example/x and ftps://u:p@d:21", "failed: https://c.example/x and ftps://d:21"},
        {"https://host/path?next=u:p@x", "https://host/path?next=u:p@x"},
        {"no address here", "no address here"},
        {"://@", "://"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::WithoutUserInfo(c.text), c.expected) << c.text;
}

} // namespace

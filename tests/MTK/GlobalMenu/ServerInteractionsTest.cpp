// The router's and the menu server's addresses: keys in their order, every value escaped so
// that no text from a setting or the machine can add a key, and no address without a host.

#include <gtest/gtest.h>

#include "MTK/GlobalMenu/ServerInteractions.h"

namespace {

TEST(ServerInteractions, RouterAddressesCarryEveryKeyInOrderEscaped)
{
    const RouterIdentity identity{
        "org.tonewell.tonewellpadfull", "0.1", "_ab-12", "de_CH", "Linux", "Linux 6.1", "a b&c#d=e"};
    const ServerInteractions server("router.example:8443", identity);
    const std::string query = "&A=org.tonewell.tonewellpadfull&V=0.1&D=_ab-12&S=de_CH&H=Linux&O=Linux%206.1"
                              "&U=a%20b%26c%23d%3De";
    const std::string base = "https://router.example:8443/remote_apps_interactions/router.php?R=";
    EXPECT_EQ(server.openUserManualUrl(), base + "USERMAN" + query);
    EXPECT_EQ(server.openUserSupportUrl(), base + "SUPPORT" + query);
    EXPECT_EQ(server.learnMoreUrl(), base + "LEARNMR" + query);
    EXPECT_EQ(server.creditsUrl(), base + "CREDITS" + query);
    EXPECT_EQ(server.songsListURL(), base + "SONGLIST" + query);
    EXPECT_EQ(server.remoteInteractionsUrlRequest("IAPPMSG"), base + "IAPPMSG" + query);

    // Bytes that are no UTF-8 travel escaped as they are.
    const ServerInteractions odd("router.example", {"id", "1", "", "", "", "\xff\xfe", ""});
    EXPECT_EQ(odd.remoteInteractionsUrlRequest("R"),
              "https://router.example/remote_apps_interactions/router.php?R=R&A=id&V=1&D=&S=&H=&O=%FF%FE&U=");
}

TEST(ServerInteractions, NoHostOrAHostThatIsNoHostGivesNoAddress)
{
    for (const char* host : {"", "evil.example/path?x=", "a@b", "host name"}) {
        EXPECT_FALSE(ServerInteractions(host, {}).openUserManualUrl()) << host;
        EXPECT_FALSE(ServerInteractions::menuUpdateUrl(host, "id", "1", "")) << host;
    }
}

TEST(ServerInteractions, TheMenuRequestEscapesItsValuesAndNamesTheUserOnlyWhenStored)
{
    const std::string base = "https://menu.example/remote_apps_interactions/common/globalmenu/index.php?R=IAPMENU";
    EXPECT_EQ(ServerInteractions::menuUpdateUrl("menu.example", "org.tonewell.x", "0.1", ""),
              base + "&A=org.tonewell.x&V=0.1&D=asd");
    EXPECT_EQ(ServerInteractions::menuUpdateUrl("menu.example", "org.tonewell.x", "0.1 beta", "a b&c"),
              base + "&A=org.tonewell.x&V=0.1%20beta&D=asd&U=a%20b%26c");
}

} // namespace

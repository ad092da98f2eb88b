// Which address the program shows as its Wi-Fi address, on described machines.

#include "Platform/Net/NetworkInterfaces.h"

#include "Support/Net/FakeNetworkInterfaces.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::FakeInterface;
using TestSupport::FakeNetworkInterfaces;

FakeInterface Up(const char* name, const char* ipv4, bool wireless = false)
{
    return {{name, true, false, std::string(ipv4)}, wireless};
}
const FakeInterface kLoopback{{"lo", true, true, std::string("127.0.0.1")}, false};

TEST(NetworkInterfaces, TheWifiAddressFollowsTheSettingThenWirelessThenAnyUpInterface)
{
    const struct {
        const char* name;
        std::vector<FakeInterface> machine;
        std::string setting;
        std::optional<std::string> expected;
    } cases[] = {
        {"wireless wins over wired",
         {kLoopback, Up("eth0", "10.0.0.5"), Up("wlan0", "192.168.1.20", true)},
         "",
         "192.168.1.20"},
        {"only the loopback", {kLoopback}, "", std::nullopt},
        {"the setting picks eth1",
         {kLoopback, Up("wlan0", "192.168.1.20", true), Up("eth0", "10.0.0.5"), Up("eth1", "10.1.0.9")},
         "eth1",
         "10.1.0.9"},
        {"a set interface without an address falls through",
         {kLoopback, {{"eth1", true, false, std::nullopt}, false}, Up("eth0", "10.0.0.5")},
         "eth1",
         "10.0.0.5"},
        {"a wireless interface that is down is skipped",
         {{{"wlan0", false, false, std::string("192.168.1.20")}, true}, Up("eth0", "10.0.0.5")},
         "",
         "10.0.0.5"},
        {"nothing up", {{{"eth0", false, false, std::string("10.0.0.5")}, false}}, "", std::nullopt},
        {"a setting that climbs out of the tree is just a name",
         {kLoopback, Up("eth0", "10.0.0.5")},
         "../..",
         "10.0.0.5"},
    };
    for (const auto& c : cases) {
        const FakeNetworkInterfaces machine(c.machine);
        EXPECT_EQ(machine.interfaces().wifiAddress(c.setting), c.expected) << c.name;
    }
}

TEST(NetworkInterfaces, TheSystemListHasTheLoopback)
{
    const auto interfaces = Platform::NetworkInterfaces::SystemList();
    const auto lo = std::find_if(interfaces.begin(), interfaces.end(), [](const auto& i) { return i.loopback; });
    ASSERT_NE(lo, interfaces.end());
    EXPECT_EQ(lo->ipv4, "127.0.0.1");
}

} // namespace

/*
 * Tests four independent helpers: MD5 digests, random numbers, tolerant array lookups and network
 * alerts. The first three are checked by calling them directly with fixed input. The alert tests
 * build a folder of fake network interfaces, let the reachability object read it, and compare the
 * alerts collected by a headless sink with those the state calls for.
 */
#include "MTK/Nxux/NXArrayHelpers.h"
#include "MTK/Nxux/NXMD5.h"
#include "MTK/Nxux/NXRandom.h"
#include "MTK/Nxux/ReachabilityAlerts.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

TEST(NXDigest, MD5MatchesTheReferenceVectors)
{
    // Padding adds one marker byte and 8 bytes of length to fill blocks of 64. With 55 bytes that
    // makes exactly 64 and fits one block; 56 bytes spill into a second, and 64 bytes leave a
    // second block made of padding alone.
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Around the padding boundary (digests from coreutils md5sum).
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(NXDigest::MD5(text), digest) << text.size();
}

TEST(NXRandom, StaysInItsRanges)
{
    // The fixed seed makes every run draw the same values, so a failure can be repeated.
    NXRandom random(1234);
    // ASSERT ends the test at the first bad value instead of reporting up to 10000 of them.
    for (int i = 0; i < 10000; ++i) {
        const double r = random.randomizeNativeFloat();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        const int n = random.randomizeIntFromTo(3, 6);
        ASSERT_GE(n, 3);
        ASSERT_LE(n, 5); // the upper end is never returned
        const float f = random.randomizeFloatFromTo(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        // Unlike the integer range, the float range may include its upper end.
        ASSERT_LE(f, 2.0f);
    }
    NXRandom same(1234);
    // Equal seeds have to give equal sequences, which repeatable runs rely on.
    NXRandom again(1234);
    EXPECT_EQ(same.nextRaw(), again.nextRaw());
}

TEST(NXArray, ToleratesBadIndexesAndMissingElements)
{
    const std::vector<int> values{4, 5, 6};
    // The lookup returns a pointer, so null can stand for a bad index.
    EXPECT_EQ(*NXArray::safeObjectAtIndex(values, 2), 6);
    EXPECT_EQ(NXArray::safeObjectAtIndex(values, 3), nullptr); // the count itself
    EXPECT_EQ(NXArray::safeIndexOfObject(values, 5), 1);
    EXPECT_EQ(NXArray::safeIndexOfObject(values, 7), NXArray::kNotFound);

    // Both integers are 1 but live at different addresses. A comparison by value would return
    // index 0 for b.
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(1);
    const std::vector<std::shared_ptr<int>> pointers{a, b};
    EXPECT_EQ(NXArray::safeIndexOfObjectByMatchingAddress(pointers, b.get()), 1);
    // Equal in value to both elements, yet not found because its address is not in the list.
    int other = 1;
    EXPECT_EQ(NXArray::safeIndexOfObjectByMatchingAddress(pointers, &other), NXArray::kNotFound);
    EXPECT_EQ(NXArray::safeIndexOfObjectByMatchingAddress(std::vector<int*>{}, &other), NXArray::kNotFound);
}

namespace {

// Mimics an interface's entry in Linux sysfs: a folder named after the interface, with its state
// and type in files that end in a newline.
void FakeInterface(const std::filesystem::path& root, const std::string& name, const std::string& state,
                   const std::string& type)
{
    std::filesystem::create_directories(root / name);
    std::ofstream(root / name / "operstate") << state << "\n";
    std::ofstream(root / name / "type") << type << "\n";
}

} // namespace

TEST(ReachabilityAlerts, WarnsWhenTheNeededNetworkIsMissing)
{
    const std::string anyMessage = "You are not connected to a network. Please connect and retry.";
    const std::string wifiMessage = "You are not connected to a Wi-Fi network. Please connect and retry.";
    const struct {
        const char* setup;
        std::vector<std::tuple<std::string, std::string, std::string>> interfaces;
        bool any, wifi;
    } cases[] = {
        {"nothing but loopback", {{"lo", "unknown", "772"}}, false, false},
        {"cellular only", {{"lo", "unknown", "772"}, {"wwan0", "up", "1"}}, true, false},
        {"wi-fi up", {{"wlan0", "up", "1"}}, true, true},
        {"wired down", {{"eth0", "down", "1"}}, false, false},
        {"vpn tunnel only", {{"tun0", "unknown", "65534"}}, false, false},
    };
    for (const auto& c : cases) {
        // A new folder for each row keeps interfaces of earlier rows out of the result.
        TestSupport::TempFolder sys;
        for (const auto& [name, state, type] : c.interfaces)
            FakeInterface(sys.Path(), name, state, type);
        SystemNetworkReachability network(sys.Path());
        Platform::HeadlessAlertSink sink;
        ReachabilityAlerts alerts(network, sink);
        EXPECT_EQ(alerts.isConnetedToAnyNetworkAlertIfNot(), c.any) << c.setup;
        EXPECT_EQ(alerts.isConnetedToWiFiNetworkAlertIfNot(), c.wifi) << c.setup;
        // Built in the order of the two calls above. Loopback alone yields both alerts, cellular
        // only the Wi-Fi one, and a working Wi-Fi link none, which also shows that success stays
        // silent.
        std::vector<Platform::Alert> expected;
        if (!c.any)
            expected.push_back({"", anyMessage, {"Cancel"}});
        if (!c.wifi)
            expected.push_back({"", wifiMessage, {"Cancel"}});
        EXPECT_EQ(sink.Shown(), expected) << c.setup;
    }
}

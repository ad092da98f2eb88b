// What a service publisher lets through to the network, and the system's publisher where
// no avahi daemon answers or its module does not load.

#include "Platform/Net/ServicePublisher.h"

#include "Support/Net/RecordingServicePublisher.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Call = TestSupport::RecordingServicePublisher::Call;

TEST(ServicePublisher, WellFormedAnnouncementsAndWithdrawalsReachTheNetworkSide)
{
    TestSupport::RecordingServicePublisher publisher;
    EXPECT_TRUE(publisher.publish("_http._tcp", 8080, ""));
    EXPECT_TRUE(publisher.publish("_tonewell-x._udp", 65535, "Studio\nPC"));
    for (const auto& [type, port] : std::vector<std::pair<std::string, int>>{
             {"http", 80}, {"_http._sctp", 80}, {"_http._tcp", 0}, {"_http._tcp", 65536}, {"_a b._tcp", 80}, {"", 80}})
        EXPECT_FALSE(publisher.publish(type, port, "x")) << type << " " << port;
    publisher.withdraw();
    const std::vector<Call> expected = {{"publish", "_http._tcp", 8080, "Tonewell"},
                                        {"publish", "_tonewell-x._udp", 65535, "StudioPC"},
                                        {"withdraw", {}, 0, {}}};
    EXPECT_EQ(publisher.calls, expected);
}

TEST(ServicePublisher, WithoutADaemonTheSystemPublisherSaysSoOnce)
{
    // A system bus that is not there: no avahi daemon can answer, whatever this machine runs.
    const char* previous = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/tonewell-test-bus", 1);
    std::vector<std::string> log;
    {
        auto publisher = Platform::ServicePublisher::MakeSystem([&](const std::string& line) { log.push_back(line); });
        EXPECT_TRUE(publisher->publish("_http._tcp", 8080, ""));
        EXPECT_TRUE(publisher->publish("_http._tcp", 8081, "Again"));
        publisher->withdraw();
    }
    if (previous != nullptr)
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", kept.c_str(), 1);
    else
        ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("not announced"), std::string::npos) << log[0];
}

TEST(ServicePublisher, WithoutItsModuleTheSystemPublisherSaysWhyOnce)
{
    std::vector<std::string> log;
    auto publisher = Platform::ServicePublisher::MakeSystem([&](const std::string& line) { log.push_back(line); },
                                                            "/nonexistent/tonewell_avahi.so");
    EXPECT_TRUE(publisher->publish("_http._tcp", 8080, ""));
    EXPECT_TRUE(publisher->publish("_http._tcp", 8081, "Again"));
    publisher->withdraw();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("not announced"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("the avahi module did not load"), std::string::npos) << log[0];
}

} // namespace

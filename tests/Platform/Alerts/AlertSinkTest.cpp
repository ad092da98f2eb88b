/*
 * Checks that a headless sink stores alerts in order, writes each as one line to the given stream,
 * and holds none after Clear.
 */
#include "Platform/Alerts/AlertSink.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(HeadlessAlertSink, KeepsAndEchoesEveryAlert)
{
    std::ostringstream echo;
    Platform::HeadlessAlertSink sink(&echo);
    // With an empty title the echoed line starts at the body, with no "title: " before it.
    const Platform::Alert alert{"", "You are not connected.", {"Cancel"}};
    sink.Show(alert);
    sink.Show({"Title", "Body", {"OK", "Cancel"}});
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(sink.Shown()[0], alert);
    EXPECT_EQ(echo.str(), "alert: You are not connected. [Cancel]\nalert: Title: Body [OK, Cancel]\n");
    sink.Clear();
    EXPECT_TRUE(sink.Shown().empty());
}

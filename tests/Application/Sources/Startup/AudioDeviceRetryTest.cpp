// A windowed run without a working audio device: the player reads what failed, the
// interface stays up, and the device is tried again until it plays.

#include "Application/Sources/Startup/AudioDeviceRetry.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(AudioDeviceRetry, SaysWhatFailedAndTriesTheDeviceUntilItPlays)
{
    Platform::VirtualClock clock;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts(sink);
    std::ostringstream err;
    int tries = 0;
    AudioDeviceRetry retry([&] { return ++tries == 3; });
    retry.start("ALSA: no output device found", alerts, err);

    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_NE(sink.Shown()[0].message.find("The audio device cannot open: ALSA: no output device found"),
              std::string::npos);
    EXPECT_NE(err.str().find("tonewell: the audio device cannot open: ALSA: no output device found"),
              std::string::npos);
    EXPECT_EQ(tries, 0) << "the start just failed; the next try waits";
    clock.advance(AudioDeviceRetry::kRetrySeconds * 2 + 0.01);
    EXPECT_EQ(tries, 2);
    EXPECT_TRUE(retry.isRetrying());
    clock.advance(AudioDeviceRetry::kRetrySeconds);
    EXPECT_EQ(tries, 3);
    EXPECT_FALSE(retry.isRetrying()) << "it plays: no more tries";
    EXPECT_NE(err.str().find("the audio device is open"), std::string::npos);
    clock.advance(10);
    EXPECT_EQ(tries, 3);
}

} // namespace

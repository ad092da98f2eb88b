/*
 * Drives a NullAudioIO block by block at a chosen device rate and checks its conversion to and
 * from the 44,100 Hz at which the delegate runs. Each test attaches a delegate, calls Play, then
 * either sends a signal through Render or reads the log and latency figures. The delegate copies
 * its input to both outputs, so a change in pitch, level or timing comes from the device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "MTK/AudioIO/NullAudioIO.h"
#include "RecordingDelegate.h"
#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

namespace {

using AudioIOTest::RecordingDelegate;

// The delegate must outlive the device; the tests declare it first, so it is destroyed last.
std::unique_ptr<NullAudioIO> DeviceAt(int rate, RecordingDelegate& delegate, int buffer)
{
    AudioIOConfig config;
    config.kind = AudioIOConfig::Kind::Null;
    config.null.deviceRate = rate;
    auto device = std::make_unique<NullAudioIO>(1, 2, config);
    device->setDelegate(&delegate);
    device->SetBufferFrames(buffer);
    device->Unmute();
    return device;
}

std::vector<float> Render(NullAudioIO& device, const std::vector<float>& input, int block,
                          bool countAllocations = false)
{
    std::vector<float> left(input.size()), right(input.size());
    // Only whole blocks are rendered, and a remainder stays zero: 48,000 frames in blocks of 256
    // give 187 blocks, leaving the last 128 frames silent.
    for (size_t pos = 0; pos + static_cast<size_t>(block) <= input.size(); pos += static_cast<size_t>(block)) {
        const float* in[1] = {input.data() + pos};
        float* out[2] = {left.data() + pos, right.data() + pos};
        // Counting starts after the buffers exist, so only allocations made during RenderBlock
        // count.
        TestSupport::AllocationCounter count;
        device.RenderBlock(in, 1, out, 2, block);
        if (countAllocations) {
            EXPECT_EQ(count.Allocations(), 0u);
        }
    }
    return left;
}

class RateConversion : public ::testing::TestWithParam<int> {};

TEST_P(RateConversion, ToneKeepsItsPitchAndLevelThroughTheConversion)
{
    const int rate = GetParam();
    RecordingDelegate delegate;
    auto device = DeviceAt(rate, delegate, 128);
    ASSERT_TRUE(device->Play());
    const auto input = TestSupport::Sine(1000.0, 0.5, rate * 2, rate);
    const auto output = Render(*device, input, 128, true);

    // Measures from 0.5 s to 1.0 s, leaving out the start, where the converters still settle.
    const std::span<const float> steady(output.data() + rate / 2, static_cast<size_t>(rate / 2));
    EXPECT_NEAR(TestSupport::DominantFrequencyHz(steady, 900.0, 1100.0, rate), 1000.0, 0.2);
    EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(steady, 1000.0, rate) / 0.5), 0.0, 0.1);
    EXPECT_EQ(device->ShortfallFrames(), 0u);
    // With at least 4 frames a block, about 88,200 frames make some 22,050 blocks, which fit the
    // delegate's 65,536 entries.
    for (size_t b = 0; b < delegate.blocks.load(); ++b)
        ASSERT_EQ(delegate.blockFrames[b] % 4, 0);
    // 44,100 Hz worth of frames reached the delegate.
    EXPECT_NEAR(static_cast<double>(delegate.totalFrames.load()), 2.0 * 44100.0, 64.0);
    EXPECT_TRUE(
        device->Log().Contains("AudioIO Device rate " + std::to_string(rate) + " Hz, converting to and from 44100 Hz"));
}

INSTANTIATE_TEST_SUITE_P(DeviceRates, RateConversion, ::testing::Values(48000, 96000, 32000));

TEST(RateConversion, ReportedLatencyMatchesTheMeasuredDelay)
{
    RecordingDelegate delegate;
    auto device = DeviceAt(48000, delegate, 256);
    ASSERT_TRUE(device->Play());
    std::vector<float> input(48000, 0.0f);
    input[10000] = 1.0f;
    const auto output = Render(*device, input, 256);
    // Compares magnitudes, so a negative peak would be found too.
    const auto peak =
        std::max_element(output.begin(), output.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    // The delay is counted in device frames but latency is reported in 44,100 Hz frames: 160
    // device frames become 147.
    const double measured44k = static_cast<double>(std::distance(output.begin(), peak) - 10000) * 44100.0 / 48000.0;
    const int reported = device->GetInputLatencyFrames() + device->GetOutputLatencyFrames();
    EXPECT_GT(reported, 0);
    EXPECT_NEAR(measured44k, reported, 3.0);
}

TEST(RateConversion, DeviceRateIsLoggedOnce)
{
    RecordingDelegate delegate;
    auto device = DeviceAt(48000, delegate, 128);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(device->Play());
        device->Stop();
    }
    const std::string log = device->GetSystemInformations();
    const std::string line = "AudioIO Device rate 48000 Hz";
    // Equal positions rule out a second line, but also match when there is none, hence the next
    // check.
    EXPECT_EQ(log.find(line), log.rfind(line));
    EXPECT_NE(log.find(line), std::string::npos);
}

TEST(RateConversion, AtTheSystemRateNothingIsConverted)
{
    RecordingDelegate delegate;
    auto device = DeviceAt(44100, delegate, 128);
    ASSERT_TRUE(device->Play());
    EXPECT_FALSE(device->Log().Contains("converting"));
    EXPECT_EQ(device->GetInputLatencyFrames() + device->GetOutputLatencyFrames(), 0);
}

} // namespace

/*
 * Drives a NullAudioIO by hand and checks what reaches the delegate and what comes back in the
 * output buffers. The usual order is to build a config, attach a RecordingDelegate, set the buffer
 * size, unmute, call Play, and then feed blocks through RenderBlock, directly or by way of
 * Drive(). Other cases look at the state around rendering: routes, the granted buffer size, log
 * lines, time formatting and CPU load. Blocks are rendered on the calling thread, except in the
 * load case, which renders on a second thread while the meter is read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "MTK/AudioIO/AudioIO.h"
#include "MTK/AudioIO/NullAudioIO.h"
#include "RecordingDelegate.h"
#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

namespace {

using AudioIOTest::RecordingDelegate;

AudioIOConfig NullConfig(int deviceRate = 44100, int granted = 0)
{
    AudioIOConfig config;
    config.kind = AudioIOConfig::Kind::Null;
    config.null.deviceRate = deviceRate;
    config.null.grantedBufferFrames = granted;
    return config;
}

// The delegate is attached before SetBufferFrames because that call already reports to it: the
// route and buffer size cases count callbacks made during this helper. The device is given a plain
// pointer, so callers declare the delegate first and it outlives the device.
std::unique_ptr<NullAudioIO> MakeDevice(const AudioIOConfig& config, RecordingDelegate& delegate, int buffer = 128)
{
    auto device = std::make_unique<NullAudioIO>(1, 2, config);
    device->setDelegate(&delegate);
    device->SetBufferFrames(buffer);
    return device;
}

// Drives the device with hardware blocks of the given lengths (cycled) carrying `input` on
// hardware channel 1; returns the left output.
std::vector<float> Drive(NullAudioIO& device, const std::vector<float>& input, const std::vector<int>& blockLengths)
{
    std::vector<float> left(input.size()), right(input.size());
    size_t pos = 0;
    for (size_t b = 0; pos < input.size(); ++b) {
        // The last block is cut to what is left of the input. With 60000 frames and lengths 100,
        // 130, 4100, thirteen full cycles take 56290 frames, then come 100 and 130, and the final
        // 4100 shrinks to 3480.
        const int n = static_cast<int>(
            std::min<size_t>(static_cast<size_t>(blockLengths[b % blockLengths.size()]), input.size() - pos));
        // The second hardware channel is a null pointer, so RenderBlock must cope with a channel
        // that has no data.
        const float* in[2] = {input.data() + pos, nullptr};
        float* out[2] = {left.data() + pos, right.data() + pos};
        device.RenderBlock(in, 2, out, 2, n);
        pos += static_cast<size_t>(n);
    }
    return left;
}

// The ramp starts at 1 so that no sample can be mistaken for silence. Whole numbers of this size
// are exact in float, so a lost, repeated or swapped sample shows up as an inequality.
std::vector<float> Ramp(int frames)
{
    std::vector<float> r(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        r[static_cast<size_t>(i)] = static_cast<float>(i + 1);
    return r;
}

TEST(NullAudioIO, ReblocksOddHardwareBlocksIntoMultiplesOfFourWithoutLosingASample)
{
    RecordingDelegate delegate;
    auto device = MakeDevice(NullConfig(44100), delegate, 130);
    device->Unmute();
    ASSERT_TRUE(device->Play());
    const auto input = Ramp(60000);
    // None of the block boundaries may leak through to the delegate: 130 leaves two frames over
    // when divided by four, and 4100 is longer than the 4096 frames a delegate block may hold.
    const auto output = Drive(*device, input, {100, 130, 4100});

    const size_t blocks = delegate.blocks.load();
    ASSERT_GT(blocks, 10u);
    for (size_t b = 0; b < blocks; ++b) {
        EXPECT_EQ(delegate.blockFrames[b] % 4, 0) << "block " << b;
        EXPECT_GE(delegate.blockFrames[b], 4);
        EXPECT_LE(delegate.blockFrames[b], 4096);
    }
    // The output is the ramp, delayed by a fixed latency: every sample once, in order.
    const int latency = device->GetOutputLatencyFrames();
    // Grouping frames by four never needs to hold back more than three of them.
    EXPECT_LE(latency, 3);
    for (int i = 0; i < latency; ++i)
        EXPECT_EQ(output[static_cast<size_t>(i)], 0.0f);
    for (size_t i = static_cast<size_t>(latency); i < output.size(); ++i)
        ASSERT_EQ(output[i], input[i - static_cast<size_t>(latency)]) << "frame " << i;
    EXPECT_EQ(device->ShortfallFrames(), 0u);
}

TEST(NullAudioIO, HardwareBlocksOfMultiplesOfFourPassWithoutDelayOrAllocation)
{
    RecordingDelegate delegate;
    auto device = MakeDevice(NullConfig(44100), delegate, 128);
    device->Unmute();
    ASSERT_TRUE(device->Play());
    const auto input = Ramp(128 * 40);
    std::vector<float> left(128), right(128);
    for (int b = 0; b < 40; ++b) {
        const float* in[1] = {input.data() + b * 128};
        float* out[2] = {left.data(), right.data()};
        // A new counter starts for each block after the buffers exist, so it covers RenderBlock
        // and not the setup. The very first block is held to zero allocations too; there is no
        // warm-up.
        TestSupport::AllocationCounter count;
        device->RenderBlock(in, 1, out, 2, 128);
        ASSERT_EQ(count.Allocations(), 0u);
        // The first left sample and the last right sample together pin both ends of the block, so
        // a delay of even one frame fails.
        ASSERT_EQ(left[0], input[static_cast<size_t>(b * 128)]);
        ASSERT_EQ(right[127], input[static_cast<size_t>(b * 128 + 127)]);
    }
    EXPECT_EQ(device->GetInputLatencyFrames() + device->GetOutputLatencyFrames(), 0);
    for (size_t b = 0; b < delegate.blocks.load(); ++b)
        EXPECT_EQ(delegate.blockFrames[b], 128);
}

TEST(NullAudioIO, InputStaysSilentUntilUnmuteButOutputStillPlays)
{
    RecordingDelegate delegate;
    // The delegate now ignores its input and emits 0.25, which separates the two paths: a device
    // that muted its output along with the input would not deliver that value.
    delegate.passThrough = false;
    delegate.constant = 0.25f;
    auto device = MakeDevice(NullConfig(), delegate);
    ASSERT_TRUE(device->Play());
    const auto input = TestSupport::Constant(1280, 0.5f);
    const auto output = Drive(*device, input, {128});
    EXPECT_FALSE(delegate.heardInput.load());
    EXPECT_FLOAT_EQ(output.back(), 0.25f);

    device->Unmute();
    Drive(*device, input, {128});
    EXPECT_TRUE(delegate.heardInput.load());
    EXPECT_TRUE(device->Log().Contains("User unmuted"));
}

TEST(NullAudioIO, InstrumentArrivesOnTheSecondInputUnlessAPreferredChannelIsSet)
{
    RecordingDelegate delegate;
    delegate.auxToRight = true; // left = in2 (instrument), right = in1 (auxiliary)
    auto device = MakeDevice(NullConfig(), delegate);
    device->Unmute();
    ASSERT_TRUE(device->Play());
    // The two hardware channels carry different values, so each output sample tells which channel
    // it came from. Without a preferred channel, the -0.25 of the second one must appear nowhere.
    std::vector<float> ch1(128, 0.5f), ch2(128, -0.25f), left(128), right(128);
    const float* in[2] = {ch1.data(), ch2.data()};
    float* out[2] = {left.data(), right.data()};

    device->RenderBlock(in, 2, out, 2, 128);
    EXPECT_EQ(left[10], 0.5f);  // instrument = hardware channel 1
    EXPECT_EQ(right[10], 0.0f); // nothing on the auxiliary input

    // The index counts from zero, so 1 picks the second hardware channel as the instrument. The
    // first channel is then no longer dropped but moves to the auxiliary input.
    device->SetPreferredInputChannel(1);
    device->RenderBlock(in, 2, out, 2, 128);
    EXPECT_EQ(left[10], -0.25f); // instrument = hardware channel 2
    EXPECT_EQ(right[10], 0.5f);
}

TEST(NullAudioIO, WithoutADelegateEveryBlockIsSilent)
{
    auto device = std::make_unique<NullAudioIO>(1, 2, NullConfig());
    device->SetBufferFrames(128);
    device->Unmute();
    ASSERT_TRUE(device->Play());
    // The outputs are filled with 9 and the input with 1, so both a device that leaves the buffers
    // untouched and one that passes the input through would fail.
    std::vector<float> in(128, 1.0f), left(128, 9.0f), right(128, 9.0f);
    const float* ins[1] = {in.data()};
    float* outs[2] = {left.data(), right.data()};
    device->RenderBlock(ins, 1, outs, 2, 128);
    EXPECT_EQ(TestSupport::Peak(left), 0.0);
    EXPECT_EQ(TestSupport::Peak(right), 0.0);
}

TEST(NullAudioIO, GrantedBufferOtherThanRequestedIsReportedAndLogged)
{
    RecordingDelegate delegate;
    auto device = MakeDevice(NullConfig(44100, 512), delegate, 256);
    EXPECT_EQ(device->GetBufferFrames(), 512);
    EXPECT_EQ(delegate.bufferChanges, 1);
    EXPECT_EQ(delegate.lastBufferFrames, 512);
    EXPECT_TRUE(device->Log().Contains("AudioIO BufferSize Mismatch, desired: 256, current: 512 \n"));

    // The counterpart: when the granted size equals the requested one, the delegate hears nothing,
    // so a buffer callback means a real difference.
    RecordingDelegate granted;
    auto exact = MakeDevice(NullConfig(44100, 256), granted, 256);
    EXPECT_EQ(granted.bufferChanges, 0);
    EXPECT_EQ(exact->GetBufferFrames(), 256);
}

TEST(NullAudioIO, RouteCheckMutesOnlyWhenTheRouteChanges)
{
    RecordingDelegate delegate;
    auto device = MakeDevice(NullConfig(), delegate); // first check finds the route
    EXPECT_EQ(delegate.routeChanges, 1);
    EXPECT_EQ(delegate.lastInputRoute, "USBAudio");
    EXPECT_EQ(delegate.lastOutputRoute, "Headphones");
    device->Unmute();
    // SetBufferFrames checks the route as well, which is why the count from the first call must
    // still be 1 here.
    device->SetBufferFrames(256); // same route: nothing muted, nothing reported
    EXPECT_EQ(delegate.routeChanges, 1);
    EXPECT_FALSE(device->CheckRouteChanged(false));
    EXPECT_TRUE(device->CheckRouteChanged(true)); // forced: mutes, reports no change
    EXPECT_EQ(delegate.playWithoutRouteChange, 1);
    EXPECT_TRUE(device->Log().Contains("AudioRoute Input changed to <USBAudio> (forced 1)"));
}

TEST(NullAudioIO, LostHardwareIsReportedAsNoRouteAndPlayFailsUntilItReturns)
{
    RecordingDelegate delegate;
    auto device = MakeDevice(NullConfig(), delegate);
    ASSERT_TRUE(device->Play());
    device->SetHardwarePresent(false);
    EXPECT_FALSE(device->IsRunning());
    EXPECT_EQ(delegate.lastInputRoute, AudioIO::kNoRoute);
    EXPECT_EQ(delegate.lastOutputRoute, AudioIO::kNoRoute);
    EXPECT_FALSE(device->Play());
    EXPECT_FALSE(device->GetLastError().empty());
    EXPECT_TRUE(device->Log().Contains("AudioIO Play FAILED"));

    device->SetHardwarePresent(true);
    // The count is taken after the hardware is back, because losing it was itself reported as a
    // change. The one extra report must therefore come from Play, not from SetHardwarePresent.
    const int before = delegate.routeChanges;
    EXPECT_TRUE(device->Play());
    EXPECT_EQ(delegate.routeChanges, before + 1);
    EXPECT_EQ(delegate.lastInputRoute, "USBAudio");
}

TEST(NullAudioIO, PlayTellsWhetherThisCallStartedTheDevice)
{
    RecordingDelegate delegate;
    auto device = MakeDevice(NullConfig(), delegate);
    EXPECT_TRUE(device->Play());
    // False here means that the device was already running, not that it failed; the lost hardware
    // case gets the same false for a real failure. A caller that needs to tell them apart has to
    // ask IsRunning or GetLastError.
    EXPECT_FALSE(device->Play());
    EXPECT_TRUE(device->Stop());
    EXPECT_FALSE(device->IsRunning());
    EXPECT_TRUE(device->Log().Contains("AudioIO Play\n"));
    EXPECT_TRUE(device->Log().Contains("AudioIO Stop\n"));
}

TEST(NullAudioIO, GivesTheNoHostAnswers)
{
    auto device = std::make_unique<NullAudioIO>(1, 2, NullConfig());
    EXPECT_FALSE(device->IsInterAppConnected());
    EXPECT_FALSE(device->IsAudiobusConnected());
    EXPECT_FLOAT_EQ(device->GetHostTempo(), -1.0f);
    EXPECT_EQ(device->GetPlayTimeString(), "00:00");
    EXPECT_EQ(device->GetAudioUnitIcon(), nullptr);
    EXPECT_FALSE(device->CanStop());
    EXPECT_EQ(device->GetMaxBufferFrames(), 4096);
    EXPECT_EQ(device->GetSampleRate(), 44100);
}

TEST(AudioIOTime, FormatsFrameCounts)
{
    struct Case {
        double seconds;
        bool millis;
        const char* text;
    };
    // Hours appear only from 3600 seconds on and are padded with a space, not a zero: 3725 seconds
    // is 1 h 2 min 5 s, hence " 1:02:05". With milliseconds, 61.25 seconds is 2701125 frames and
    // reads "01:01.250".
    const Case cases[] = {
        {65.5, false, "01:05"},     {3725.0, false, " 1:02:05"}, {0.0, false, "00:00"},        {0.0, true, "00:00.000"},
        {9.005, true, "00:09.005"}, {61.25, true, "01:01.250"},  {36000.0, false, "10:00:00"}, {600.0, false, "10:00"},
    };
    for (const auto& c : cases) {
        const auto frames = static_cast<unsigned long long>(std::llround(c.seconds * 44100.0));
        EXPECT_EQ(AudioIO::FormattedTimeStringForFrameCount(frames, 44100.0, c.millis), c.text) << c.seconds;
    }
    // A sample rate of zero must give the zero time instead of being divided by.
    EXPECT_EQ(AudioIO::FormattedTimeStringForFrameCount(44100, 0.0, false), "00:00");
}

} // namespace

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>

namespace {

// Reads the SSE control register from inside the callback, since the flags belong to the thread's
// state and only their value while the delegate runs matters. It then hands the block on to the
// base class, so recording works as usual.
class DenormalModeProbe : public AudioIOTest::RecordingDelegate {
public:
    void OnSamples(float* in1, float* in2, float* out1, float* out2, int frames, const void* ts) noexcept override
    {
        csr = _mm_getcsr();
        RecordingDelegate::OnSamples(in1, in2, out1, out2, frames, ts);
    }
    unsigned csr = 0;
};

TEST(NullAudioIO, RenderRunsWithFlushToZeroAndDenormalsAreZero)
{
    DenormalModeProbe delegate;
    auto device = std::make_unique<NullAudioIO>(1, 2, NullConfig());
    device->setDelegate(&delegate);
    device->SetBufferFrames(128);
    ASSERT_TRUE(device->Play());
    std::vector<float> in(128), left(128), right(128);
    const float* ins[1] = {in.data()};
    float* outs[2] = {left.data(), right.data()};
    device->RenderBlock(ins, 1, outs, 2, 128);
    // Masking leaves the rounding mode and the exception flags in the register free to differ.
    // Comparing with the whole mask demands both bits, where a plain non-zero check would accept
    // one.
    EXPECT_EQ(delegate.csr & 0x8040u, 0x8040u); // FTZ and DAZ bits
}

} // namespace
#endif

namespace {
// Spends the time it is told in every block, as a heavy rig would.
class BusyDelegate : public RecordingDelegate {
public:
    // Atomic because the main thread raises it while the render thread is reading it in every
    // block.
    std::atomic<int> busyMicroseconds{0};
    void OnSamples(float* in1, float* in2, float* out1, float* out2, int frames, const void* stamp) noexcept override
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(busyMicroseconds.load());
        while (std::chrono::steady_clock::now() < until) {
        }
        RecordingDelegate::OnSamples(in1, in2, out1, out2, frames, stamp);
    }
};
} // namespace

TEST(NullAudioIO, TheLoadIsMeteredWhileReadAndTheFirstReadAfterNoneIsFresh)
{
    BusyDelegate delegate;
    auto device = MakeDevice(NullConfig(), delegate);
    ASSERT_TRUE(device->Play());
    std::atomic<bool> running{true};
    std::thread render([&] {
        std::vector<float> in(128), left(128), right(128);
        const float* inputs[2] = {in.data(), nullptr};
        float* outputs[2] = {left.data(), right.data()};
        while (running.load()) {
            device->RenderBlock(inputs, 2, outputs, 2, 128);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });

    // A light render reads light. Then the meter is left unread for longer than it stays
    // on (a few seconds of frames, rendered faster than real time here), the render turns
    // heavy (2 ms of a 2.9 ms block), and the next read tells the heavy load, not the
    // light one metered last.
    EXPECT_LT(device->GetCPULoad(), 0.3f);
    const uint64_t from = delegate.totalFrames.load();
    // Six seconds are 264600 frames, about 2068 blocks of 128. The wait counts rendered frames
    // rather than clock time, so it holds on fast and slow machines.
    while (delegate.totalFrames.load() < from + 6 * 44100)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    delegate.busyMicroseconds.store(2000);
    EXPECT_GT(device->GetCPULoad(), 0.5f);
    EXPECT_GT(device->GetMaxCPULoad(), 0.5f);
    // The render thread must be joined before the device, the delegate and the flag it uses go out
    // of scope. That is why the checks above are EXPECT and not ASSERT: an early return would
    // destroy a joinable std::thread and end the process.
    running.store(false);
    render.join();
}

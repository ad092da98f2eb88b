// The live device against real JACK servers (dummy backend), started by each test.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include <jack/jack.h>
#include <juce_events/juce_events.h>

#include "JackTestServer.h"
#include "MTK/AudioIO/AudioIO.h"
#include "../AudioIO/RecordingDelegate.h"
#include "Support/Measure.h"

namespace {

using AudioIOTest::JackTestServer;
using AudioIOTest::RecordingDelegate;

AudioIOConfig JackConfig(int bufferFrames)
{
    AudioIOConfig config;
    config.kind = AudioIOConfig::Kind::Live;
    config.live.deviceType = "JACK";
    config.bufferFrames = bufferFrames;
    return config;
}

void Pump(int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds); }

template <class Condition>
bool PumpUntil(Condition done, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Pump(10);
    }
    return true;
}

class LiveJack : public ::testing::Test {
protected:
    void StartServer(int rate, int period)
    {
        if (!JackTestServer::JackdInstalled()) {
            if (JackTestServer::Required())
                FAIL() << "jackd is not installed, and the JACK tests are required here (package jackd2)";
            GTEST_SKIP() << "jackd is not installed (package jackd2): the live JACK tests cannot run";
        }
        server_ = std::make_unique<JackTestServer>(rate, period);
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
    }

    juce::ScopedJuceInitialiser_GUI juce_;
    std::unique_ptr<JackTestServer> server_;
};

TEST_F(LiveJack, RendersAtTheServersPaceWithBlocksOfMultiplesOfFour)
{
    StartServer(44100, 128);
    if (IsSkipped() || HasFatalFailure())
        return;
    RecordingDelegate delegate;
    auto device = AudioIOBase::Create(1, 2, JackConfig(128));
    device->setDelegate(&delegate);
    device->SetBufferFrames(128);
    device->Unmute();
    std::string input, output;
    device->GetInputRoute(input);
    device->GetOutputRoute(output);
    EXPECT_EQ(input, "USBAudio");
    EXPECT_EQ(output, "Headphones");
    EXPECT_EQ(device->GetStreamFormatSampleRate(), 44100.0f);

    ASSERT_TRUE(device->Play()) << device->GetLastError();
    ASSERT_TRUE(PumpUntil([&] { return delegate.blocks.load() > 0; }, 5000));
    // Two seconds of callbacks against the wall clock. A server without real-time
    // scheduling on a machine busy with other work can lose cycles for a while; up to three
    // tries, so a passing burst of load elsewhere does not decide the result.
    double rendered = 0.0, elapsed = 0.0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto framesBefore = delegate.totalFrames.load();
        const auto start = std::chrono::steady_clock::now();
        Pump(2000);
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rendered = static_cast<double>(delegate.totalFrames.load() - framesBefore) / 44100.0;
        if (std::fabs(rendered - elapsed) <= 0.1 * elapsed)
            break;
    }
    device->Stop();

    EXPECT_NEAR(rendered, elapsed, 0.1 * elapsed);
    const size_t blocks = std::min(delegate.blocks.load(), delegate.blockFrames.size());
    for (size_t b = 0; b < blocks; ++b)
        ASSERT_EQ(delegate.blockFrames[b], 128);
    EXPECT_EQ(device->GetInputLatencyFrames() >= 0, true);
}

TEST_F(LiveJack, GrantedBufferDifferentFromTheRequestIsReported)
{
    StartServer(44100, 128);
    if (IsSkipped() || HasFatalFailure())
        return;
    RecordingDelegate delegate;
    auto device = AudioIOBase::Create(1, 2, JackConfig(256));
    device->setDelegate(&delegate);
    device->SetBufferFrames(256);
    EXPECT_EQ(device->GetBufferFrames(), 128);
    EXPECT_EQ(delegate.bufferChanges, 1);
    EXPECT_NE(device->GetSystemInformations().find("AudioIO BufferSize Mismatch, desired: 256, current: 128 \n"),
              std::string::npos);
}

// Two JACK clients of the test's own: one plays a tone into the device, the other records
// what the device sends back (two clients, so the graph has no loop).
class ToneProbe {
public:
    explicit ToneProbe(const std::string& server) : recorded_(48000 * 4)
    {
        source_ = Open("tonewell-tone", server, &ToneProbe::Play);
        recorder_ = Open("tonewell-capture", server, &ToneProbe::Record);
        if (!source_ || !recorder_)
            return;
        tone_ = jack_port_register(source_, "tone", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        capture_ = jack_port_register(recorder_, "capture", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        rate_ = jack_get_sample_rate(source_);
        jack_activate(source_);
        jack_activate(recorder_);
    }
    ~ToneProbe()
    {
        if (source_)
            jack_client_close(source_);
        if (recorder_)
            jack_client_close(recorder_);
    }
    bool Ok() const { return tone_ && capture_; }
    // Connects the tone to the device's first input and its first output to the recorder.
    bool Connect()
    {
        const char** inputs = jack_get_ports(source_, "^Tonewell[^:]*:in_1", nullptr, JackPortIsInput);
        const char** outputs = jack_get_ports(source_, "^Tonewell[^:]*:out_1", nullptr, JackPortIsOutput);
        const bool found = inputs && inputs[0] && outputs && outputs[0];
        bool ok = found && jack_connect(source_, jack_port_name(tone_), inputs[0]) == 0 &&
                  jack_connect(recorder_, outputs[0], jack_port_name(capture_)) == 0;
        jack_free(inputs);
        jack_free(outputs);
        return ok;
    }
    // Records afresh from the start of the buffer.
    void StartRecording()
    {
        recording_.store(false);
        written_.store(0);
        recording_.store(true);
    }
    size_t RecordedFrames() const { return written_.load(); }
    std::vector<float> Recorded() const
    {
        return {recorded_.begin(), recorded_.begin() + static_cast<long>(written_.load())};
    }
    // The device's own ports, by full name.
    std::vector<std::string> DevicePorts() const
    {
        std::vector<std::string> names;
        const char** ports = jack_get_ports(source_, "^Tonewell[^:]*:", nullptr, 0);
        for (int i = 0; ports && ports[i]; ++i)
            names.emplace_back(ports[i]);
        jack_free(ports);
        return names;
    }
    // While set, the tone client plays NaN instead of the tone.
    std::atomic<bool> sendNaN{false};

private:
    jack_client_t* Open(const char* name, const std::string& server, JackProcessCallback process)
    {
        jack_status_t status{};
        jack_client_t* c = jack_client_open(name, static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                                            &status, server.c_str());
        if (c)
            jack_set_process_callback(c, process, this);
        return c;
    }
    static int Play(jack_nframes_t frames, void* self)
    {
        auto* p = static_cast<ToneProbe*>(self);
        auto* out = static_cast<float*>(jack_port_get_buffer(p->tone_, frames));
        const bool nan = p->sendNaN.load();
        for (jack_nframes_t i = 0; i < frames; ++i) {
            out[i] = nan ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(0.5 * std::sin(p->phase_));
            p->phase_ += 2.0 * M_PI * 1000.0 / p->rate_;
            if (p->phase_ > 2.0 * M_PI)
                p->phase_ -= 2.0 * M_PI;
        }
        return 0;
    }
    static int Record(jack_nframes_t frames, void* self)
    {
        auto* p = static_cast<ToneProbe*>(self);
        const auto* in = static_cast<const float*>(jack_port_get_buffer(p->capture_, frames));
        if (p->recording_.load()) {
            size_t at = p->written_.load();
            for (jack_nframes_t i = 0; i < frames && at < p->recorded_.size(); ++i)
                p->recorded_[at++] = in[i];
            p->written_.store(at);
        }
        return 0;
    }

    jack_client_t* source_ = nullptr;
    jack_client_t* recorder_ = nullptr;
    jack_port_t* tone_ = nullptr;
    jack_port_t* capture_ = nullptr;
    double rate_ = 48000.0;
    double phase_ = 0.0;
    std::vector<float> recorded_;
    std::atomic<size_t> written_{0};
    std::atomic<bool> recording_{false};
};

// Median level of the tone over windows of 50 periods, in dB relative to 0.5: a cycle
// dropped here and there must not read as a loss of level.
double MedianLevelDb(std::span<const float> x)
{
    std::vector<double> levels;
    for (size_t at = 0; at + 2400 <= x.size(); at += 2400)
        levels.push_back(TestSupport::AmplitudeAt(x.subspan(at, 2400), 1000.0, 48000.0));
    std::nth_element(levels.begin(), levels.begin() + static_cast<long>(levels.size() / 2), levels.end());
    return TestSupport::ToDb(levels[levels.size() / 2] / 0.5);
}

TEST_F(LiveJack, ServerAt48kHzIsConvertedBothWaysAndAToneKeepsItsPitch)
{
    StartServer(48000, 128);
    if (IsSkipped() || HasFatalFailure())
        return;
    RecordingDelegate delegate; // copies the instrument input to both outputs
    auto device = AudioIOBase::Create(1, 2, JackConfig(128));
    device->setDelegate(&delegate);
    device->SetBufferFrames(128);
    device->Unmute();
    ASSERT_TRUE(device->Play()) << device->GetLastError();
    EXPECT_EQ(device->GetStreamFormatSampleRate(), 48000.0f);
    EXPECT_EQ(device->GetSampleRate(), 44100);

    ToneProbe probe(server_->Name());
    ASSERT_TRUE(probe.Ok());
    ASSERT_TRUE(probe.Connect());
    Pump(500); // JACK restarts the device's callback when its ports get connected
    ASSERT_TRUE(device->IsRunning());
    // A second of the device's output; up to three tries, as a burst of load elsewhere on
    // the machine can make a server without real-time scheduling drop cycles.
    std::vector<float> recorded;
    double frequency = 0.0, levelDb = -100.0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        probe.StartRecording();
        ASSERT_TRUE(PumpUntil([&] { return probe.RecordedFrames() >= 48000; }, 5000));
        recorded = probe.Recorded();
        const std::span<const float> last(recorded.data() + recorded.size() - 24000, 24000);
        frequency = TestSupport::DominantFrequencyHz(last, 900.0, 1100.0, 48000.0);
        levelDb = MedianLevelDb(last);
        if (std::fabs(frequency - 1000.0) <= 1.0 && std::fabs(levelDb) <= 0.5)
            break;
    }
    device->Stop();
    EXPECT_NEAR(frequency, 1000.0, 1.0);
    EXPECT_NEAR(levelDb, 0.0, 0.5);
    const size_t blocks = std::min(delegate.blocks.load(), delegate.blockFrames.size());
    for (size_t b = 0; b < blocks; ++b)
        ASSERT_EQ(delegate.blockFrames[b] % 4, 0);
    const std::string log = device->GetSystemInformations();
    const std::string rateLine = "AudioIO Device rate 48000 Hz, converting to and from 44100 Hz";
    EXPECT_NE(log.find(rateLine), std::string::npos);
    EXPECT_EQ(log.find(rateLine), log.rfind(rateLine));
    EXPECT_GT(device->GetInputLatencyFrames() + device->GetOutputLatencyFrames(), 60);
}

TEST_F(LiveJack, StoppingTheServerIsReportedAsALostDevice)
{
    StartServer(44100, 128);
    if (IsSkipped() || HasFatalFailure())
        return;
    RecordingDelegate delegate;
    auto device = AudioIOBase::Create(1, 2, JackConfig(128));
    device->setDelegate(&delegate);
    device->SetBufferFrames(128);
    ASSERT_TRUE(device->Play()) << device->GetLastError();
    ASSERT_TRUE(PumpUntil([&] { return delegate.blocks.load() > 10; }, 5000));
    const int routeChanges = delegate.routeChanges;

    server_->Kill();
    ASSERT_TRUE(PumpUntil([&] { return delegate.routeChanges > routeChanges; }, 10000));
    EXPECT_EQ(delegate.lastInputRoute, AudioIO::kNoRoute);
    EXPECT_EQ(delegate.lastOutputRoute, AudioIO::kNoRoute);
    EXPECT_FALSE(device->IsRunning());
    EXPECT_NE(device->GetSystemInformations().find("AudioIO Device lost"), std::string::npos);
    EXPECT_FALSE(device->Play()); // nothing to play on until a server returns
}

// A second of the device's output recorded by the probe, measured over its last half.
struct Heard {
    bool finite = true;
    double peak = 0.0;
    double frequency = 0.0;
    double levelDb = -100.0;
};

Heard Listen(ToneProbe& probe)
{
    probe.StartRecording();
    Heard heard;
    if (!PumpUntil([&] { return probe.RecordedFrames() >= 48000; }, 5000))
        return heard;
    const auto recorded = probe.Recorded();
    const std::span<const float> last(recorded.data() + recorded.size() - 24000, 24000);
    for (float x : last)
        heard.finite = heard.finite && std::isfinite(x);
    if (!heard.finite)
        return heard;
    heard.peak = TestSupport::Peak(last);
    if (heard.peak > 0.0) {
        heard.frequency = TestSupport::DominantFrequencyHz(last, 900.0, 1100.0, 48000.0);
        heard.levelDb = MedianLevelDb(last);
    }
    return heard;
}

// NaN played into the device comes out as silence; a render whose state turned NaN is
// silenced, its delegate reset on the message thread, and the tone plays on clean.
TEST_F(LiveJack, NaNInIsSilenceOutAndAPoisonedRenderRecoversWithOneNotice)
{
    StartServer(48000, 128);
    if (IsSkipped() || HasFatalFailure())
        return;
    RecordingDelegate delegate; // copies the instrument input to both outputs
    auto config = JackConfig(128);
    std::vector<std::string> notices;
    config.notice = [&notices](const std::string& line) { notices.push_back(line); };
    auto device = AudioIOBase::Create(1, 2, config);
    device->setDelegate(&delegate);
    device->SetBufferFrames(128);
    device->Unmute();
    ASSERT_TRUE(device->Play()) << device->GetLastError();
    ToneProbe probe(server_->Name());
    ASSERT_TRUE(probe.Ok());
    ASSERT_TRUE(probe.Connect());
    Pump(500);

    const struct {
        const char* phase;
        bool nanIn;
        bool poison;
        bool toneHeard;
    } phases[] = {
        {"tone", false, false, true},
        {"NaN from the graph", true, false, false},
        {"tone again", false, false, true},
        {"the render's state turned NaN, then reset", false, true, true},
    };
    for (const auto& p : phases) {
        SCOPED_TRACE(p.phase);
        probe.sendNaN.store(p.nanIn);
        if (p.poison)
            delegate.poisonNextBlock.store(true);
        Pump(300);
        // Up to three tries: a server without real-time scheduling may drop cycles.
        Heard heard;
        for (int attempt = 0; attempt < 3; ++attempt) {
            heard = Listen(probe);
            if (!p.toneHeard || (std::fabs(heard.frequency - 1000.0) <= 1.0 && std::fabs(heard.levelDb) <= 0.5))
                break;
        }
        EXPECT_TRUE(heard.finite);
        if (p.toneHeard) {
            EXPECT_NEAR(heard.frequency, 1000.0, 1.0);
            EXPECT_NEAR(heard.levelDb, 0.0, 0.5);
        } else {
            EXPECT_EQ(heard.peak, 0.0);
        }
    }
    device->Stop();
    EXPECT_EQ(delegate.resets.load(), 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "the audio turned non-finite (NaN or infinity); it was silenced and the effects were reset");
}

// A server that dies and comes back: the loss is said once, the device tries again every
// 2 s, and it returns with the same ports, its route reported again and the tone flowing.
TEST_F(LiveJack, ServerThatComesBackIsRejoinedWithTheSamePortsAndAudioFlowsAgain)
{
    StartServer(48000, 128);
    if (IsSkipped() || HasFatalFailure())
        return;
    RecordingDelegate delegate;
    auto config = JackConfig(128);
    std::vector<std::string> notices;
    config.notice = [&notices](const std::string& line) { notices.push_back(line); };
    auto device = AudioIOBase::Create(1, 2, config);
    device->setDelegate(&delegate);
    device->SetBufferFrames(128);
    device->Unmute();
    ASSERT_TRUE(device->Play()) << device->GetLastError();
    std::vector<std::string> portsBefore;
    {
        ToneProbe probe(server_->Name());
        ASSERT_TRUE(probe.Ok());
        portsBefore = probe.DevicePorts();
    }
    ASSERT_FALSE(portsBefore.empty());

    const int routeChanges = delegate.routeChanges;
    server_->Kill();
    ASSERT_TRUE(PumpUntil([&] { return delegate.routeChanges > routeChanges; }, 10000));
    EXPECT_EQ(delegate.lastOutputRoute, AudioIO::kNoRoute);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "the JACK server was lost; trying again every 2 s");
    Pump(2500); // a try or two against no server: nothing more is said
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_FALSE(device->IsRunning());

    std::string error;
    ASSERT_TRUE(server_->Restart(error)) << error;
    ASSERT_TRUE(PumpUntil([&] { return device->IsRunning(); }, 6000));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1], "the JACK server is back; playing again");
    EXPECT_EQ(delegate.lastInputRoute, "USBAudio");
    EXPECT_EQ(delegate.lastOutputRoute, "Headphones");
    device->Unmute(); // as the application does on a route it may play through

    ToneProbe probe(server_->Name());
    ASSERT_TRUE(probe.Ok());
    EXPECT_EQ(probe.DevicePorts(), portsBefore);
    ASSERT_TRUE(probe.Connect());
    Pump(500);
    Heard heard;
    for (int attempt = 0; attempt < 3; ++attempt) {
        heard = Listen(probe);
        if (std::fabs(heard.frequency - 1000.0) <= 1.0 && std::fabs(heard.levelDb) <= 0.5)
            break;
    }
    device->Stop();
    EXPECT_NEAR(heard.frequency, 1000.0, 1.0);
    EXPECT_NEAR(heard.levelDb, 0.0, 0.5);
}

TEST_F(LiveJack, NoServerMeansOpenFailsAndPlayReportsFailure)
{
    setenv("JACK_DEFAULT_SERVER", "tonewell-no-such-server", 1);
    RecordingDelegate delegate;
    auto device = AudioIOBase::Create(1, 2, JackConfig(128));
    device->setDelegate(&delegate);
    device->SetBufferFrames(128);
    EXPECT_FALSE(device->Play());
    EXPECT_FALSE(device->IsRunning());
    EXPECT_FALSE(device->GetLastError().empty());
    std::string input;
    device->GetInputRoute(input);
    EXPECT_EQ(input, AudioIO::kNoRoute);
    EXPECT_NE(device->GetSystemInformations().find("AudioIO Play FAILED"), std::string::npos);
}

} // namespace

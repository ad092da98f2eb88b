// MIDI through a JACK server's port, on a private server (dummy backend) started by each
// test: a storm of ports coming and going waits on the main loop as one rescan, an unended
// SysEx deafens no other message, and a flood of control changes plays through the engine.

#include "Application/Sources/Engine/EngineTestHost.h"
#include "Application/Sources/ExternalControl/MIDI/RecordingBindingDelegate.h"
#include "MTK/AudioIOLive/JackTestServer.h"
#include "Platform/MidiLive/JackMidiSender.h"
#include "Platform/Midi/CombinedMidiServices.h"
#include "Platform/Midi/FakeMidiServices.h"
#include "Platform/Midi/Jack/JackMidiServices.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using AudioIOTest::JackTestServer;
using MidiTest::MidiSender;
using MidiTest::WaitFor;
using Platform::Midi::JackMidiServices;

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

struct CountingListener : Platform::Midi::MidiServicesListener {
    int rescans = 0;
    void OnSourcePackets(const Platform::Midi::MidiPacketList&, Platform::Midi::EndpointId) override {}
    void OnDestinationPackets(const Platform::Midi::MidiPacketList&) override {}
    void OnSetupChanged() override { ++rescans; }
};

class JackMidi : public ::testing::Test {
protected:
    void StartServer()
    {
        if (!JackTestServer::JackdInstalled()) {
            if (JackTestServer::Required())
                FAIL() << "jackd is not installed, and the JACK tests are required here (package jackd2)";
            GTEST_SKIP() << "jackd is not installed (package jackd2): the JACK MIDI tests cannot run";
        }
        server_ = std::make_unique<JackTestServer>(44100, 256);
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
    }

    // The main loop the setup notices are posted to; it runs only when a test says.
    Platform::VirtualClock clock_;
    std::unique_ptr<JackTestServer> server_;
};

TEST_F(JackMidi, WithoutAServerNothingOpens)
{
    // No server of that name runs, and none is started for the asking.
    const char* previous = std::getenv("JACK_DEFAULT_SERVER");
    const std::string kept = previous ? previous : "";
    setenv("JACK_DEFAULT_SERVER", "tonewell-test-no-server", 1);
    JackMidiServices services;
    CountingListener listener;
    EXPECT_FALSE(services.Open({"c", "i", "o", "Tonewell"}, &listener));
    EXPECT_TRUE(services.Sources().empty());
    EXPECT_TRUE(services.ClientName().empty());
    if (previous)
        setenv("JACK_DEFAULT_SERVER", kept.c_str(), 1);
    else
        unsetenv("JACK_DEFAULT_SERVER");
}

TEST_F(JackMidi, AStormOfPortsComingAndGoingWaitsOnTheMainLoopAsOneRescan)
{
    StartServer();
    if (IsSkipped() || HasFatalFailure())
        return;
    CountingListener listener;
    JackMidiServices services;
    ASSERT_TRUE(services.Open({"Vorn MIDI Client", "in", "out", "Tonewell"}, &listener));
    EXPECT_EQ(services.ClientName(), "Tonewell");
    const auto sources = services.Sources();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].name, "midi_in");

    jack_status_t status{};
    jack_client_t* storm =
        jack_client_open("tonewell-storm", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status,
                         server_->Name().c_str());
    ASSERT_NE(storm, nullptr);
    jack_activate(storm); // the ports of an active client are announced
    for (int i = 0; i < 1000; ++i)
        jack_port_unregister(storm, jack_port_register(storm, "p", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0));
    // The last announcements reach this client on the server's own time.
    std::this_thread::sleep_for(300ms);
    clock_.runPending();
    // Two thousand announcements: one rescan, or two when the last arrive as the first runs.
    EXPECT_GE(listener.rescans, 1);
    EXPECT_LE(listener.rescans, 2);

    // A client that offers a MIDI output is a device of the rescan.
    jack_port_register(storm, "keys", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    const auto devices = services.Devices();
    EXPECT_NE(std::find_if(devices.begin(), devices.end(), [](const auto& d) { return d.name == "tonewell-storm"; }),
              devices.end());
    jack_client_close(storm);

    // Gone with its server: no source is left, and the rescan says so.
    const int before = listener.rescans;
    server_->Kill();
    EXPECT_TRUE(WaitFor([&] { return services.Sources().empty(); }, 10s));
    clock_.runPending();
    EXPECT_GT(listener.rescans, before);
}

TEST_F(JackMidi, AnUnendedSysExDeafensNeitherTheNextMessageNorAnotherSource)
{
    StartServer();
    if (IsSkipped() || HasFatalFailure())
        return;
    auto world = std::make_shared<Platform::Midi::FakeMidiServices::World>();
    const auto keyboard = world->AddDevice("Keyboard", "Out");
    Vorn::TWMidiBinding binding(
        200, std::make_unique<Platform::Midi::CombinedMidiServices>(
                 std::make_unique<Platform::Midi::FakeMidiServices>(world), std::make_unique<JackMidiServices>()));
    RecordingBindingDelegate delegate;
    binding.SetDelegate(&delegate);
    world->AnnounceSetupChange();
    const auto names = binding.MidiEngine().SourceNames();
    ASSERT_EQ(names.size(), 2u); // the keyboard, and the JACK port
    binding.SettingAssociationSetEntry(Vorn::kMidiSettingPlay, {0xB0, 0, 7}, false);

    MidiSender sender(server_->Name(), 2);
    ASSERT_TRUE(sender.ConnectToMidiIn());
    const auto heard = [&](size_t count) {
        return WaitFor(
            [&] {
                binding.DspThreadProcess();
                return delegate.calls.size() >= count;
            },
            5s);
    };

    // Two ports into the one input, in one cycle: a SysEx that never ends, then a pedal.
    ASSERT_TRUE(sender.Send({{0, 0, {0xF0, 0x7E, 0x01}}, {1, 8, {0xB0, 7, 127}}}, 5s));
    EXPECT_TRUE(heard(1));
    // The port is still inside that SysEx for no one: the next controller on it is heard.
    ASSERT_TRUE(sender.Send({{0, 0, {0xF0, 0x7E, 0x02}}}, 5s));
    ASSERT_TRUE(sender.Send({{1, 0, {0xB0, 7, 100}}}, 5s));
    EXPECT_TRUE(heard(2));
    // Across systems: an unended SysEx on the port leaves the keyboard heard, and the other way round.
    ASSERT_TRUE(sender.Send({{0, 0, {0xF0, 0x7E, 0x03}}}, 5s));
    binding.DspThreadProcess();
    Platform::Midi::MidiPacketList packets;
    packets.Add(0, std::vector<uint8_t>{0xB0, 7, 64});
    world->SendFromSource(keyboard, packets);
    EXPECT_TRUE(heard(3));
    packets.Clear();
    packets.Add(0, std::vector<uint8_t>{0xF0, 0x7E, 0x04});
    world->SendFromSource(keyboard, packets);
    ASSERT_TRUE(sender.Send({{1, 0, {0xB0, 7, 32}}}, 5s));
    EXPECT_TRUE(heard(4));
    EXPECT_EQ(delegate.Take(),
              (std::vector<std::string>{"setting 3 127", "setting 3 100", "setting 3 64", "setting 3 32"}));
}

TEST_F(JackMidi, AControllerIsHeardFromTheCycleItIsConnectedInAndNotAfterItIsUnplugged)
{
    StartServer();
    if (IsSkipped() || HasFatalFailure())
        return;
    Vorn::TWMidiBinding binding(200, std::make_unique<JackMidiServices>());
    RecordingBindingDelegate delegate;
    binding.SetDelegate(&delegate);
    binding.SettingAssociationSetEntry(Vorn::kMidiSettingPlay, {0xB0, 0, 7}, false);
    const auto settle = [&] {
        // What the reader thread has handed over by now reaches the delegate.
        std::this_thread::sleep_for(50ms);
        binding.DspThreadProcess();
    };

    // Sent while nothing is connected: nowhere to go. Then the first message after each
    // connection is heard, sent in the very next cycle of the sender, and nothing from the
    // time between an unplugging and the next plugging in.
    MidiSender sender(server_->Name(), 1);
    ASSERT_TRUE(sender.Send({{0, 0, {0xB0, 7, 1}}}, 5s));
    settle();
    EXPECT_TRUE(delegate.Take().empty());
    for (const uint8_t value : std::vector<uint8_t>{10, 20}) {
        ASSERT_TRUE(sender.ConnectToMidiIn());
        ASSERT_TRUE(sender.Send({{0, 0, {0xB0, 7, value}}}, 5s));
        settle();
        EXPECT_EQ(delegate.Take(), (std::vector<std::string>{"setting 3 " + std::to_string(value)}));
        ASSERT_TRUE(sender.DisconnectFromMidiIn());
        ASSERT_TRUE(sender.Send({{0, 0, {0xB0, 7, static_cast<uint8_t>(value + 1)}}}, 5s));
        settle();
        EXPECT_TRUE(delegate.Take().empty());
    }
}

// The engine opens the installed MIDI services: here the JACK port's.
struct InstalledJackMidi {
    InstalledJackMidi()
    {
        Platform::Midi::InstallMidiServicesFactory([] { return std::make_unique<JackMidiServices>(); });
    }
    ~InstalledJackMidi() { Platform::Midi::InstallMidiServicesFactory(nullptr); }
};

TEST_F(JackMidi, AFloodOfControlChangesKeepsTheAudioFiniteAndEndsOnTheLastValue)
{
    StartServer();
    if (IsSkipped() || HasFatalFailure())
        return;
    InstalledJackMidi installed;
    EngineTestHost host;
    DspEngine engine(&host);
    PrepareEngine(engine, 128);
    SelectWithDefaults(engine, Chain::kSectionAmp, 1);
    // Controller 21 drives the amp's second row.
    engine.MidiBinding().LoadFromXml("<midibindings><version>1</version><associations><association>"
                                     "<section>5</section><parameter>1</parameter><command>176</command>"
                                     "<control>21</control></association></associations></midibindings>");

    constexpr int kFrames = 128;
    std::vector<float> aux(kFrames), in(kFrames), left(kFrames), right(kFrames);
    for (int i = 0; i < kFrames; ++i)
        in[static_cast<size_t>(i)] = 0.3f * std::sin(2.0f * 3.14159265f * 220.0f * static_cast<float>(i) / 44100.0f);
    std::atomic<long> nonFinite{0};
    const auto renderBlock = [&] {
        engine.OnSamples(aux.data(), in.data(), left.data(), right.data(), kFrames, nullptr);
        const auto bad = [](float x) { return !std::isfinite(x); };
        nonFinite += std::count_if(left.begin(), left.end(), bad) + std::count_if(right.begin(), right.end(), bad);
    };
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    std::thread render([&] {
        while (running.load()) {
            renderBlock();
            blocks.fetch_add(1);
        }
    });

    MidiSender sender(server_->Name(), 1);
    ASSERT_TRUE(sender.ConnectToMidiIn());
    constexpr int kFlood = 100000;
    constexpr uint8_t kLast = 100;
    std::vector<MidiSender::Message> flood;
    for (int i = 0; i < kFlood; ++i)
        flood.push_back({0, 0, {0xB0, 21, static_cast<uint8_t>(i + 1 == kFlood ? kLast : (i * 37) % 128)}});
    EXPECT_TRUE(sender.Send(std::move(flood), 60s));
    running.store(false);
    render.join();

    // What the last cycles brought is played by the next blocks.
    const auto& positions = engine.CurrentPreset().sections[Chain::kSectionAmp].positions;
    WaitFor(
        [&] {
            renderBlock();
            return positions.At(1) == kLast / 127.0f;
        },
        5s);
    EXPECT_FLOAT_EQ(positions.At(1), kLast / 127.0f);
    EXPECT_EQ(nonFinite.load(), 0);
    EXPECT_GT(blocks.load(), 0);
}

} // namespace

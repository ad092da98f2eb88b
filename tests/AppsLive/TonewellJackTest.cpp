// The program live on a private JACK server (dummy backend): it starts, connects its
// ports, renders what it is played, and stops in order on SIGTERM with its settings saved;
// it hears MIDI played into its JACK port, and where the machine has an ALSA sequencer,
// what another client sends it there.

#include "MTK/AudioIOLive/JackTestServer.h"
#include "MTK/LAF/AudioFileFixtures.h"
#include "Platform/MidiLive/JackMidiSender.h"
#include "apps/ProgramProcess.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using AudioIOTest::JackTestServer;

namespace {

// A JACK client of the test: plays a 220 Hz tone into the program and measures what the
// program sends back.
class Probe {
public:
    // JackNoStartServer makes the opening fail when the named server is not running, where JACK
    // might otherwise start one. After a failure client_ stays null and nothing else is set up, so
    // a test has to check Open() before it uses the other methods.
    explicit Probe(const std::string& server)
    {
        jack_status_t status{};
        client_ = jack_client_open("tonewell-probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                                   &status, server.c_str());
        if (!client_)
            return;
        // JACK names directions from the client's side: what the probe sends to the program leaves
        // through an output port, and what it measures comes in through an input port.
        toProgram_ = jack_port_register(client_, "to_program", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        fromProgram_ = jack_port_register(client_, "from_program", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        rate_ = jack_get_sample_rate(client_);
        // JACK wants the callback set before the client is activated. The ports and the rate have
        // to be ready by then as well, because Process reads them on JACK's thread from the first
        // cycle on.
        jack_set_process_callback(client_, &Probe::Process, this);
        jack_activate(client_);
    }
    ~Probe()
    {
        if (client_) {
            // Deactivating first ends the calls to Process, which uses this object, before the
            // client is closed and the members go away.
            jack_deactivate(client_);
            jack_client_close(client_);
        }
    }
    bool Open() const { return client_ != nullptr; }

    // The program's own ports (neither the hardware's nor the probe's).
    std::vector<std::string> ProgramPorts(unsigned long flags) const
    {
        std::vector<std::string> names;
        // jack_get_ports returns null when nothing matches, which the loop condition takes as an
        // empty list. The array belongs to the caller and has to be given back with jack_free.
        const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE, flags);
        for (const char** p = ports; p && *p; ++p) {
            const std::string name = *p;
            // rfind with position 0 looks at the start of the name alone, so this is a prefix
            // test. Other clients' ports would pass it, which is why it relies on a server that
            // serves just this test.
            if (name.rfind("system:", 0) != 0 && name.rfind("tonewell-probe:", 0) != 0)
                names.push_back(name);
        }
        jack_free(ports);
        return names;
    }
    bool Connected(const std::string& port) const
    {
        return jack_port_connected(jack_port_by_name(client_, port.c_str())) > 0;
    }
    bool Connect(const std::string& from, const std::string& to) const
    {
        const int r = jack_connect(client_, from.c_str(), to.c_str());
        // EEXIST means that the two ports are already connected, which is as good as a new
        // connection here.
        return r == 0 || r == EEXIST;
    }
    std::string Name(const char* port) const { return std::string("tonewell-probe:") + port; }
    float Peak() const { return peak_.load(); }
    void ResetPeak() { peak_.store(0.0f); }

private:
    // Runs on JACK's real-time thread once a cycle, so it takes no locks and allocates nothing. It
    // is static because JACK calls a plain function and passes the object back as self.
    static int Process(jack_nframes_t frames, void* self)
    {
        auto* p = static_cast<Probe*>(self);
        // Port buffers are valid for the current cycle, so both are fetched anew in each call.
        auto* out = static_cast<float*>(jack_port_get_buffer(p->toProgram_, frames));
        const auto* in = static_cast<const float*>(jack_port_get_buffer(p->fromProgram_, frames));
        float peak = p->peak_.load(std::memory_order_relaxed);
        for (jack_nframes_t i = 0; i < frames; ++i) {
            out[i] = 0.3f * static_cast<float>(std::sin(p->phase_));
            // At 44100 Hz the step is about 0.0313 radians, roughly 200 frames to a period. The
            // phase lives in the object, so the tone runs on without a jump from one cycle to the
            // next, and taking off a full turn keeps it small.
            p->phase_ += 2.0 * M_PI * 220.0 / p->rate_;
            if (p->phase_ > 2.0 * M_PI)
                p->phase_ -= 2.0 * M_PI;
            peak = std::max(peak, std::fabs(in[i]));
        }
        // The peak is a single number that guards no other data, so relaxed order is enough for
        // handing it to the test's thread.
        p->peak_.store(peak, std::memory_order_relaxed);
        return 0;
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* toProgram_ = nullptr;
    jack_port_t* fromProgram_ = nullptr;
    double rate_ = 44100.0;
    double phase_ = 0.0;
    std::atomic<float> peak_{0.0f};
};

// Polls the condition every 20 ms until it holds or the time is up. The condition is tried before
// the clock is looked at, so it runs at least once even with a timeout of zero. The steady clock
// keeps the wait right when the system's time is changed.
template <class Condition>
bool WaitFor(Condition done, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

} // namespace

TEST(TonewellJack, StartsConnectsRendersAndStopsCleanlyOnSigtermWithSettingsSaved)
{
    if (!JackTestServer::JackdInstalled()) {
        if (JackTestServer::Required())
            FAIL() << "jackd is not installed, and the JACK tests are required here (package jackd2)";
        GTEST_SKIP() << "jackd is not installed (package jackd2)";
    }
    JackTestServer server(44100, 256);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    LAFTest::TempFolder folder;
    // The program keeps its settings under this folder, so the test neither reads nor changes
    // those of the user, and it knows where to look for them at the end.
    const std::string home = folder.Path("home");

    AppTest::ProgramProcess program({"--no-window", "--device", "jack", "--buffer", "256"},
                                    {"TONEWELL_HOME=" + home, "JACK_DEFAULT_SERVER=" + server.Name()}, folder.Path(""));
    ASSERT_TRUE(program.Started());
    // Generous: a loaded machine may take long to start the program and its client.
    ASSERT_TRUE(WaitFor([&] { return program.Stderr().find("delegate: playback ") != std::string::npos; }, 60s))
        << program.Stderr();
    // The wait above ends at the first line about playback, whatever it reports. A start that
    // failed with such a line is so seen here at once and not after the full 60 seconds.
    ASSERT_NE(program.Stderr().find("delegate: playback started"), std::string::npos) << program.Stderr();

    Probe probe(server.Name());
    ASSERT_TRUE(probe.Open());
    // The polling lambda fills both lists again on each try, so after the wait they hold the last
    // answer. Neither may be empty, because the first entry of each is used below.
    std::vector<std::string> outputs, inputs;
    ASSERT_TRUE(WaitFor(
        [&] {
            outputs = probe.ProgramPorts(JackPortIsOutput);
            inputs = probe.ProgramPorts(JackPortIsInput);
            return !outputs.empty() && !inputs.empty();
        },
        20s));
    // Its client is named after the program.
    for (const auto* ports : {&outputs, &inputs})
        for (const auto& port : *ports)
            EXPECT_EQ(port.rfind("Tonewell:", 0), 0u) << port;
    // The program connected itself to the hardware's ports.
    for (const auto& port : outputs)
        EXPECT_TRUE(probe.Connected(port)) << port;
    ASSERT_TRUE(probe.Connected(inputs[0])) << inputs[0];

    // Its rig plays what the probe sends it.
    ASSERT_TRUE(probe.Connect(probe.Name("to_program"), inputs[0]));
    // The path is now closed: the probe's tone goes into the program's first input, and the
    // program's first output comes back to the probe.
    ASSERT_TRUE(probe.Connect(outputs[0], probe.Name("from_program")));
    // The tone goes in with a peak of 0.3. The low limit of 0.01 leaves room for whatever the rig
    // does to the level and still tells sound from silence.
    EXPECT_TRUE(WaitFor([&] { return probe.Peak() > 0.01f; }, 20s)) << probe.Peak();

    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(30s), 0) << program.Stderr();

    // The file is read after the program has ended, so it cannot be caught half written. If it is
    // missing, the text stays empty and the checks for the keys fail.
    std::ifstream settings(home + "/Config/defaults.json");
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    for (const char* key : {"\"levelIn\"", "\"levelOut\"", "\"bpm\""})
        EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
}

namespace {

// A second sequencer client that sends one program change to the program's destination,
// once the program has registered it.
bool SendProgramChangeToTonewell(int program)
{
    // The result is false if the sequencer cannot be opened, if the destination does not show up
    // within 20 seconds or if sending fails. The caller learns just that the event did not go out.
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0)
        return false;
    snd_seq_set_client_name(seq, "tonewell-midi-probe");
    const int out = snd_seq_create_simple_port(seq, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                               SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    snd_seq_addr_t destination{};
    const bool found = WaitFor(
        [&] {
            // The two info blocks come from alloca and vanish when the lambda returns. Each poll
            // therefore gets fresh ones, and the stack does not grow with the number of polls.
            snd_seq_client_info_t* client;
            snd_seq_port_info_t* port;
            snd_seq_client_info_alloca(&client);
            snd_seq_port_info_alloca(&port);
            // ALSA's query goes on from the number held in the info block, so -1 makes it begin
            // with the first client. The ports of a client are walked in the same way.
            snd_seq_client_info_set_client(client, -1);
            while (snd_seq_query_next_client(seq, client) >= 0) {
                if (std::string(snd_seq_client_info_get_name(client)) != "Vorn MIDI Client")
                    continue;
                snd_seq_port_info_set_client(port, snd_seq_client_info_get_client(client));
                snd_seq_port_info_set_port(port, -1);
                while (snd_seq_query_next_port(seq, port) >= 0)
                    if (std::string(snd_seq_port_info_get_name(port)) == "Tonewell") {
                        // The address is copied out because the pointer leads into the info block,
                        // which is gone once the lambda returns.
                        destination = *snd_seq_port_info_get_addr(port);
                        return true;
                    }
            }
            return false;
        },
        20s);
    bool sent = false;
    if (found) {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        snd_seq_ev_set_source(&event, static_cast<unsigned char>(out));
        snd_seq_ev_set_dest(&event, destination.client, destination.port);
        // A direct event skips the sequencer's queues and is delivered at once, with no queue to
        // create or start.
        snd_seq_ev_set_direct(&event);
// ALSA's event macros narrow their own flag constants.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-conversion"
        snd_seq_ev_set_pgmchange(&event, 0, program);
#pragma GCC diagnostic pop
        // This call bypasses the output buffer too, so nothing has to be drained before the client
        // is closed. A negative result is an error.
        sent = snd_seq_event_output_direct(seq, &event) >= 0;
    }
    snd_seq_close(seq);
    return sent;
}

} // namespace

TEST(TonewellJack, HearsAProgramChangeSentToItsMidiDestination)
{
    // The helper opens the sequencer for both directions, so the device must be readable and
    // writable. The test is skipped before a server or the program is started.
    if (access("/dev/snd/seq", R_OK | W_OK) != 0)
        GTEST_SKIP() << "no ALSA sequencer on this machine";
    if (!JackTestServer::JackdInstalled())
        GTEST_SKIP() << "jackd is not installed (package jackd2)";
    JackTestServer server(44100, 256);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    LAFTest::TempFolder folder;
    AppTest::ProgramProcess program({"--no-window", "--device", "jack"},
                                    {"TONEWELL_HOME=" + folder.Path("home"), "JACK_DEFAULT_SERVER=" + server.Name()},
                                    folder.Path(""));
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(WaitFor([&] { return program.Stderr().find("delegate: playback started") != std::string::npos; }, 60s))
        << program.Stderr();

    // The helper itself waits for the program's MIDI destination, so it does not matter whether
    // that is registered before or after playback starts.
    ASSERT_TRUE(SendProgramChangeToTonewell(5));
    EXPECT_TRUE(
        WaitFor([&] { return program.Stderr().find("delegate: MIDI program change 5") != std::string::npos; }, 20s))
        << program.Stderr();
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(30s), 0) << program.Stderr();
}

TEST(TonewellJack, HearsAProgramChangePlayedIntoItsJackMidiPort)
{
    if (!JackTestServer::JackdInstalled()) {
        if (JackTestServer::Required())
            FAIL() << "jackd is not installed, and the JACK tests are required here (package jackd2)";
        GTEST_SKIP() << "jackd is not installed (package jackd2)";
    }
    JackTestServer server(44100, 256);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    LAFTest::TempFolder folder;
    AppTest::ProgramProcess program({"--no-window", "--device", "jack"},
                                    {"TONEWELL_HOME=" + folder.Path("home"), "JACK_DEFAULT_SERVER=" + server.Name()},
                                    folder.Path(""));
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(WaitFor([&] { return program.Stderr().find("delegate: playback started") != std::string::npos; }, 60s))
        << program.Stderr();

    MidiTest::MidiSender sender(server.Name(), 1);
    // The port may appear later than the line about playback, so the sender is given time to find
    // it.
    ASSERT_TRUE(sender.ConnectToMidiIn(20s));
    // The port sits on the audio ports' client: the server wakes one thread of the program a cycle.
    EXPECT_EQ(sender.MidiIn(), "Tonewell:midi_in");
    // 0xC0 is the status byte of a program change on the first MIDI channel and 5 is its one data
    // byte. The program reports the number as sent, without counting from 1.
    ASSERT_TRUE(sender.Send({{0, 0, {0xC0, 5}}}, 5s));
    EXPECT_TRUE(
        WaitFor([&] { return program.Stderr().find("delegate: MIDI program change 5") != std::string::npos; }, 20s))
        << program.Stderr();
    // The exit code is checked here too: the MIDI input must not keep the program from stopping in
    // order.
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(30s), 0) << program.Stderr();
}

// The sequencer backend against the machine's ALSA sequencer; skipped where there is none.

#include "Application/Sources/ExternalControl/MIDI/TWMidiBinding.h"
#include "Platform/Midi/Alsa/AlsaMidiServices.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// Records setting updates and ignores the other callbacks, so the list holds just what the
// association delivered.
struct Controls : Vorn::TWMidiBindingDelegate {
    std::vector<std::pair<int, float>> settings;
    void OnMidiDspParameterUpdate(int, int, float) override {}
    void OnMidiGuiLearnSuccess() override {}
    void OnMidiGuiParameterChanged(int, int) override {}
    void OnMidiGuiParameterAutomatedChanged(int, int) override {}
    void OnMidiProgramChange(int) override {}
    void OnMidiSettingParameterUpdate(int setting, float value) override { settings.emplace_back(setting, value); }
};

// The port of the first client named clientName that has a port named portName.
bool FindPort(snd_seq_t* seq, const char* clientName, const char* portName, snd_seq_addr_t& found)
{
    snd_seq_client_info_t* client;
    snd_seq_port_info_t* port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // The query looks for the next client after the given number, so -1 starts before the first; a
    // negative result ends the loop. The port search below starts over the same way for each
    // matching client.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(seq, client) >= 0) {
        if (std::string(snd_seq_client_info_get_name(client)) != clientName)
            continue;
        snd_seq_port_info_set_client(port, snd_seq_client_info_get_client(client));
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(seq, port) >= 0)
            if (std::string(snd_seq_port_info_get_name(port)) == portName) {
                // Copied out because the port info lives on this function's stack and is gone on
                // return.
                found = *snd_seq_port_info_get_addr(port);
                return true;
            }
    }
    return false;
}

TEST(AlsaMidiServices, AControlChangeSentToTonewellReachesTheBinding)
{
    if (access("/dev/snd/seq", R_OK | W_OK) != 0)
        GTEST_SKIP() << "no ALSA sequencer on this machine";

    Vorn::TWMidiBinding binding(200, std::make_unique<Platform::Midi::AlsaMidiServices>());
    Controls controls;
    binding.SetDelegate(&controls);
    // Ties controller 64 to the tuner setting; the event sent below uses the same controller
    // number.
    binding.SettingAssociationSetEntry(Vorn::kMidiSettingTuner, {0xB0, 0, 64}, false);

    snd_seq_t* sender = nullptr;
    ASSERT_GE(snd_seq_open(&sender, "default", SND_SEQ_OPEN_DUPLEX, 0), 0);
    snd_seq_set_client_name(sender, "Tonewell test sender");
    // The read capabilities let other clients receive from this port, which makes it a source.
    const int out = snd_seq_create_simple_port(sender, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                               SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    snd_seq_addr_t tonewell{};
    // Without the address the event would go to client 0, port 0, so the test stops here if the
    // port is not found. The binding must exist by now, since its backend creates the port.
    ASSERT_TRUE(FindPort(sender, "Vorn MIDI Client", "Tonewell", tonewell));

    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    snd_seq_ev_set_source(&event, static_cast<unsigned char>(out));
    snd_seq_ev_set_dest(&event, tonewell.client, tonewell.port);
    // Direct events bypass the queues and need no timestamp. Sending with output_direct also skips
    // the output buffer, so no drain call is needed.
    snd_seq_ev_set_direct(&event);
// ALSA's event macros narrow their own flag constants.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-conversion"
    snd_seq_ev_set_controller(&event, 3, 64, 127);
#pragma GCC diagnostic pop
    ASSERT_GE(snd_seq_event_output_direct(sender, &event), 0);

    // The event arrives some time after the send, so this polls up to 200 times at 10 ms, about
    // two seconds, and stops at the first update. DspThreadProcess has to run on each turn to pass
    // on what has come in.
    for (int tries = 0; tries < 200 && controls.settings.empty(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        binding.DspThreadProcess();
    }
    snd_seq_close(sender);
    // The full controller value 127 arrives as 1.0. The event was sent on channel 3, so the
    // association must match there too.
    EXPECT_EQ(controls.settings, (std::vector<std::pair<int, float>>{{Vorn::kMidiSettingTuner, 1.0f}}));
}

TEST(AlsaMidiServices, UniqueIdsFollowTheNames)
{
    using Platform::Midi::AlsaMidiServices;
    EXPECT_EQ(AlsaMidiServices::StableUniqueId("Keyboard", "Port 1"),
              AlsaMidiServices::StableUniqueId("Keyboard", "Port 1"));
    EXPECT_NE(AlsaMidiServices::StableUniqueId("Keyboard", "Port 1"),
              AlsaMidiServices::StableUniqueId("Keyboard", "Port 2"));
    // Joined with a slash, both pairs would read "Key/board/Port", so the boundary between the two
    // names has to count.
    EXPECT_NE(AlsaMidiServices::StableUniqueId("Key", "board/Port"),
              AlsaMidiServices::StableUniqueId("Key/board", "Port"));
    // Even empty names must give a positive id.
    EXPECT_GT(AlsaMidiServices::StableUniqueId("", ""), 0);
}

TEST(AlsaMidiServices, WithoutASequencerNothingOpens)
{
    // Checks for existence alone, so a sequencer that is present but not accessible skips this
    // test as well as the first one.
    if (access("/dev/snd/seq", F_OK) == 0)
        GTEST_SKIP() << "this machine has a sequencer";
    Platform::Midi::AlsaMidiServices services;
    // A failed open is reported by the return value, and the source list can still be asked for
    // afterwards and is empty.
    EXPECT_FALSE(services.Open({"c", "i", "o", "d"}, nullptr));
    EXPECT_TRUE(services.Sources().empty());
}

} // namespace

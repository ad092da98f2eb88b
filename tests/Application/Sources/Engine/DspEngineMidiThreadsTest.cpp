// MIDI on three threads at once: a MIDI input thread queues controllers, the main thread
// learns, edits and reloads bindings and runs the idle tick, and the render thread drains
// and plays. scripts/test also runs this file under ThreadSanitizer, which proves the
// published lists and the hand-over free of data races.

#include "EngineTestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

Platform::Midi::MidiPacketList Message(uint8_t status, uint8_t data1, uint8_t data2)
{
    Platform::Midi::MidiPacketList list;
    const uint8_t bytes[] = {status, data1, data2};
    list.Add(0, bytes);
    return list;
}

TEST(DspEngineMidiThreads, InjectionEditsAndRenderingRunTogether)
{
    EngineTestHost host;
    DspEngine engine(&host);
    PrepareEngine(engine, 128);
    SelectWithDefaults(engine, Chain::kSectionAmp, 1);
    SelectWithDefaults(engine, Chain::kSectionStomp1, 30);
    auto& binding = engine.MidiBinding();

    std::vector<float> aux(128), in(128, 0.1f), left(128), right(128);
    const auto renderBlock = [&] { engine.OnSamples(aux.data(), in.data(), left.data(), right.data(), 128, nullptr); };
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    std::thread render([&] {
        std::vector<float> renderAux(128), renderIn(128, 0.1f), renderLeft(128), renderRight(128);
        while (running.load(std::memory_order_relaxed)) {
            engine.OnSamples(renderAux.data(), renderIn.data(), renderLeft.data(), renderRight.data(), 128, nullptr);
            blocks.fetch_add(1, std::memory_order_relaxed);
        }
    });
    std::thread input([&] {
        std::vector<Platform::Midi::MidiPacketList> packets;
        for (int v = 0; v < 128; ++v)
            packets.push_back(Message(static_cast<uint8_t>(0xB0 | (v % 16)), static_cast<uint8_t>(20 + v % 4),
                                      static_cast<uint8_t>(v)));
        packets.push_back(Message(0xC0, 3, 0));
        for (int i = 0; running.load(std::memory_order_relaxed); ++i)
            binding.InputMIDI(packets[static_cast<size_t>(i) % packets.size()], nullptr);
    });

    const std::string saved = "<midibindings><version>1</version><associations><association><section>5</section>"
                              "<parameter>1</parameter><command>176</command><control>21</control></association>"
                              "</associations></midibindings>";
    for (int round = 0; round < 3000 || blocks.load(std::memory_order_relaxed) < 300; ++round) {
        switch (round % 6) {
        case 0: binding.LearnModeOn({Chain::kSectionAmp, round % 5, 0, 0, 0}); break;
        case 1: binding.SettingLearnModeOn(round % 9, false); break;
        case 2: binding.handleMIDIPacketFromStompdeck(Message(0xB0, static_cast<uint8_t>(round % 6), 127)); break;
        case 3:
            binding.AssociationsAddOrReplaceBoardEntry(
                {Chain::kSectionStomp1, 0, 0xB0, static_cast<uint8_t>(round % 6), 0});
            break;
        case 4:
            if (binding.AssociationsEntriesCount(false) > 3)
                binding.AssociationsRemoveEntry(0, false);
            break;
        case 5: binding.LoadFromXml(round % 12 == 5 ? saved : ""); break;
        }
        binding.GuiThreadProcess();
        engine.RunMainThreadTasks();
        if (round % 50 == 0)
            std::this_thread::yield();
    }
    running.store(false);
    input.join();
    render.join();

    // Whatever the race left behind, the bindings the main thread holds are the ones played.
    binding.LearnModeCancel();
    binding.SettingLearnModeCancel();
    renderBlock();               // drains what the input thread left queued
    for (int i = 0; i < 10; ++i) // learns still on their way to the main thread
        binding.GuiThreadProcess();
    for (int type = 0; type < Vorn::kMidiSettingCount; ++type)
        binding.SettingClear(type, false);
    binding.LoadFromXml(saved);
    binding.InputMIDI(Message(0xB7, 21, 127), nullptr);
    renderBlock();
    EXPECT_EQ(engine.CurrentPreset().sections[Chain::kSectionAmp].positions.At(1), 1.0f);
}

} // namespace

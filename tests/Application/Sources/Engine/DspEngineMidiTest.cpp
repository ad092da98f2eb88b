// MIDI through the whole engine: learns completed by the render thread and applied by the
// idle tick, controllers moving controls in rendered blocks, bindings carried by presets.

#include "EngineTestHost.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

// Builds a one-message list for a controller change. The channel must lie in 0 to 15, because it
// shares the status byte with 0xB0: channel 2, control 21, value 127 gives the bytes 0xB2, 21,
// 127.
Platform::Midi::MidiPacketList ControlChange(uint8_t channel, uint8_t control, uint8_t value)
{
    Platform::Midi::MidiPacketList list;
    const uint8_t bytes[] = {static_cast<uint8_t>(0xB0 | channel), control, value};
    list.Add(0, bytes);
    return list;
}

class DspEngineMidi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 128 matches the frame count in Render and the size of the four buffers; change them
        // together.
        PrepareEngine(engine, 128);
        SelectWithDefaults(engine, Chain::kSectionAmp, 1);
        SelectWithDefaults(engine, Chain::kSectionStomp1, 30);
    }
    void Render() { engine.OnSamples(aux.data(), in.data(), left.data(), right.data(), 128, nullptr); }
    // Reads the position stored in the current preset, so a test sees what MIDI wrote without
    // looking into the audio.
    float Position(int section, int row) const
    {
        return engine.CurrentPreset().sections[static_cast<size_t>(section)].positions.At(row);
    }
    Vorn::TWMidiBinding& binding() { return engine.MidiBinding(); }

    // Declared before the engine, which takes its address, so the host is built first and
    // destroyed last.
    EngineTestHost host;
    DspEngine engine{&host};
    std::vector<float> aux = std::vector<float>(128), in = std::vector<float>(128, 0.1f),
                       left = std::vector<float>(128), right = std::vector<float>(128);
};

TEST_F(DspEngineMidi, ALearnedControllerMovesItsControlFromTheBlockAfterTheTick)
{
    const float before = Position(Chain::kSectionAmp, 0);
    binding().LearnModeOn({Chain::kSectionAmp, 0, 0, 0, 0});
    binding().InputMIDI(ControlChange(2, 21, 0), nullptr);
    Render(); // the learn completes here
    EXPECT_FALSE(binding().learnActive());
    binding().InputMIDI(ControlChange(2, 21, 127), nullptr);
    Render(); // not yet applied: the controller is still unbound
    EXPECT_EQ(Position(Chain::kSectionAmp, 0), before);

    // The main-thread half of the learn. Until it has run, the render thread has no binding for
    // controller 21, which is why the 127 above moved nothing.
    engine.RunMainThreadTasks();
    binding().GuiThreadProcess();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"onMidiGuiLearnSuccess", "onMidiGuiSectionParameterAutomated"}));
    // Learned on channel 2 but sent on channel 9: the binding follows the controller number
    // whatever the channel. Value 127 becomes 127/127 = 1.0.
    binding().InputMIDI(ControlChange(9, 21, 127), nullptr);
    Render();
    EXPECT_EQ(Position(Chain::kSectionAmp, 0), 1.0f);
    binding().InputMIDI(ControlChange(9, 21, 0), nullptr);
    Render();
    EXPECT_EQ(Position(Chain::kSectionAmp, 0), 0.0f);
}

TEST_F(DspEngineMidi, NothingAllocatesOnTheRenderPathWhileMidiArrivesAndALearnCompletes)
{
    binding().LearnModeOn({Chain::kSectionStomp1, 0, 0, 0, 0});
    // The packets are built before any counter starts, since filling the vector allocates. Steps
    // of 8 from 0 give 16 packets, the last with value 120.
    std::vector<Platform::Midi::MidiPacketList> moves;
    for (int v = 0; v < 128; v += 8)
        moves.push_back(ControlChange(0, 30, static_cast<uint8_t>(v)));
    const auto learn = ControlChange(0, 30, 0);
    const auto program = [] {
        Platform::Midi::MidiPacketList list;
        const uint8_t bytes[] = {0xC0, 4};
        list.Add(0, bytes);
        return list;
    }();
    {
        // Scoped so that this count ends before GuiThreadProcess, which is allowed to allocate.
        TestSupport::AllocationCounter count;
        binding().InputMIDI(learn, nullptr);
        Render();
        EXPECT_EQ(count.Allocations(), 0u);
    }
    binding().GuiThreadProcess(); // publishes the new lists: the main thread's allocation
    // Counting starts again once the lists are published, so the loop covers the bound controller
    // and the stompdeck path together.
    TestSupport::AllocationCounter count;
    for (const auto& move : moves) {
        binding().InputMIDI(move, nullptr);
        binding().handleMIDIPacketFromStompdeck(program);
        Render();
    }
    EXPECT_EQ(count.Allocations(), 0u);
    // The last move wins: 120/127 is about 0.945.
    EXPECT_NEAR(Position(Chain::kSectionStomp1, 0), 120.0f / 127.0f, 1e-4f);
}

TEST_F(DspEngineMidi, ARecalledPresetBringsBothListsBack)
{
    // Command 176 is 0xB0. Controller 7 is bound to amp row 0 in one list and controller 4 to
    // first-stomp row 0 in the other.
    binding().LoadFromXml(
        "<midibindings><version>1</version><associations><association><section>5</section>"
        "<parameter>0</parameter><command>176</command><control>7</control></association></associations>"
        "<stompdeckassociations><association><section>1</section><parameter>0</parameter>"
        "<command>176</command><control>4</control></association></stompdeckassociations></midibindings>");
    // Both controls must start below the top, or the checks for 1.0 at the end would pass without
    // any MIDI.
    ASSERT_LT(Position(Chain::kSectionAmp, 0), 1.0f);
    ASSERT_LT(Position(Chain::kSectionStomp1, 0), 1.0f);
    CXText::Text preset;
    engine.CurrentPresetXmlSave(preset);
    // Empties the bindings after the save, so whatever is found later can have come from the
    // preset text alone.
    binding().LoadFromXml("");
    ASSERT_EQ(binding().AssociationsEntriesCount(false), 0);

    ASSERT_TRUE(engine.CurrentPresetXmlLoad(preset, false));
    ASSERT_EQ(binding().AssociationsEntriesCount(false), 1);
    ASSERT_EQ(binding().AssociationsEntriesCount(true), 1);
    // Each list has its own way in: InputMIDI for controller 7, the stompdeck handler for
    // controller 4. One rendered block then plays both.
    binding().InputMIDI(ControlChange(0, 7, 127), nullptr);
    Platform::Midi::MidiPacketList pedal;
    const uint8_t bytes[] = {0xB0, 4, 127};
    pedal.Add(0, bytes);
    binding().handleMIDIPacketFromStompdeck(pedal);
    Render();
    EXPECT_EQ(Position(Chain::kSectionAmp, 0), 1.0f);
    EXPECT_EQ(Position(Chain::kSectionStomp1, 0), 1.0f);
}

} // namespace

// The studio graph's own render order against JUCE's sequence: the same graph built twice,
// one rendered by JUCE and one by the order, must give the same sound and MIDI on every
// topology the studio can make (chains, sums of sounding and silent sources, inputs left
// unconnected, outputs beyond the inputs, MIDI), blocks shorter than the prepared size, and a
// node that turns silent and sounding again. Rendering allocates nothing.

#include "DAW/Nodes/DawNode.h"
#include "DAW/ProjectIds.h"
#include "DAW/RenderOrder.h"
#include "DAW/StudioGraph.h"
#include "PlainTestProcessor.h"

#include "Support/AllocationCounter.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Graph = juce::AudioProcessorGraph;
using IoProcessor = Graph::AudioGraphIOProcessor;
constexpr double kRate = 44100.0;
constexpr int kBlock = 64;
constexpr int kBlocks = 14;

// A processor whose block is a function of its buffer, its MIDI and the block's index.
class TestProcessor final : public DawTest::PlainTestProcessor {
public:
    using Process = std::function<void(juce::AudioBuffer<float>&, juce::MidiBuffer&, int block)>;

    TestProcessor(int ins, int outs, Process process, bool midi = false, int latency = 0)
        : process_(std::move(process)), midi_(midi)
    {
        setPlayConfigDetails(ins, outs, kRate, kBlock);
        setLatencySamples(latency);
    }
    const juce::String getName() const override { return "Test"; }
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        process_(buffer, midi, block_++);
    }
    bool acceptsMidi() const override { return midi_; }
    bool producesMidi() const override { return midi_; }

private:
    Process process_;
    bool midi_;
    int block_ = 0;
};

float ToneSample(double frequency, int block, int i)
{
    return static_cast<float>(0.3 * std::sin(2.0 * juce::MathConstants<double>::pi * frequency *
                                             static_cast<double>(block * kBlock + i) / kRate));
}

// Writes its own tone over every channel.
std::unique_ptr<TestProcessor> Tone(double frequency, int outs = 2)
{
    return std::make_unique<TestProcessor>(0, outs, [frequency](auto& buffer, auto&, int block) {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample(c, i, ToneSample(frequency * (c + 1), block, i));
    });
}

std::unique_ptr<TestProcessor> Gain(float gain, int channels = 2)
{
    return std::make_unique<TestProcessor>(channels, channels,
                                           [gain](auto& buffer, auto&, int) { buffer.applyGain(gain); });
}

// Adds to what it is given on its inputs, so an input left with last block's samples shows as
// a growing offset; writes its outputs past the inputs afresh (JUCE leaves them holding what
// its reused buffer held, so no processor may read them).
std::unique_ptr<TestProcessor> Offset(int ins, int outs)
{
    return std::make_unique<TestProcessor>(ins, outs, [ins](auto& buffer, auto&, int) {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample(c, i, (c < ins ? buffer.getSample(c, i) : 0.0f) + 0.01f * static_cast<float>(c + 1));
    });
}

// Silent but for blocks 4 to 8, where it plays a tone.
std::unique_ptr<TestProcessor> Gate()
{
    return std::make_unique<TestProcessor>(0, 2, [](auto& buffer, auto&, int block) {
        buffer.clear();
        if (block < 4 || block > 8)
            return;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample(c, i, ToneSample(330.0, block, i));
    });
}

// A studio node with a side input past its two outputs: on even blocks it renders silence and
// says so, on odd ones it plays its side input on both outputs. Saying so speaks for its
// outputs only; its side input still holds what was summed into it.
class SideInputNode final : public Vorn::DAW::Nodes::DawNode {
public:
    SideInputNode() : DawNode(7, Item()) { setPlayConfigDetails(3, 2, kRate, kBlock); }
    const juce::String getName() const override { return "SideInput"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        const bool silent = block_++ % 2 == 0;
        setRenderedSilence(silent);
        for (int c = 0; c < 2; ++c)
            if (silent)
                buffer.clear(c, 0, buffer.getNumSamples());
            else
                buffer.copyFrom(c, 0, buffer, 2, 0, buffer.getNumSamples());
    }

private:
    static Vorn::DAW::Project::Item Item()
    {
        juce::ValueTree tree(Vorn::DAW::ProjectIds::PROCESSOR);
        tree.setProperty(Vorn::DAW::ProjectIds::filterId, 7, nullptr);
        return Vorn::DAW::Project::Item(nullptr, tree);
    }
    int block_ = 0;
};

// Plays a level that counts the MIDI events it is given and passes them on.
std::unique_ptr<TestProcessor> MidiLevel()
{
    return std::make_unique<TestProcessor>(
        0, 1,
        [](auto& buffer, juce::MidiBuffer& midi, int) {
            buffer.clear();
            const float level = 0.1f * static_cast<float>(midi.getNumEvents());
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample(0, i, level);
        },
        true);
}

struct Topology {
    std::string name;
    std::function<void(Graph&)> build;
    bool rendersOwnOrder = true;
};

Graph::NodeID Add(Graph& graph, std::unique_ptr<juce::AudioProcessor> processor)
{
    return graph.addNode(std::move(processor))->nodeID;
}

void Wire(Graph& graph, Graph::NodeID from, int fromChannel, Graph::NodeID to, int toChannel)
{
    ASSERT_TRUE(graph.addConnection({{from, fromChannel}, {to, toChannel}}));
}

void Stereo(Graph& graph, Graph::NodeID from, Graph::NodeID to, int fromFirst = 0, int toFirst = 0)
{
    for (int c = 0; c < 2; ++c)
        Wire(graph, from, fromFirst + c, to, toFirst + c);
}

struct Ports {
    Graph::NodeID in, out, midiIn, midiOut;
};

Ports AddPorts(Graph& graph)
{
    return {Add(graph, std::make_unique<IoProcessor>(IoProcessor::audioInputNode)),
            Add(graph, std::make_unique<IoProcessor>(IoProcessor::audioOutputNode)),
            Add(graph, std::make_unique<IoProcessor>(IoProcessor::midiInputNode)),
            Add(graph, std::make_unique<IoProcessor>(IoProcessor::midiOutputNode))};
}

const Topology kTopologies[] = {
    {"Chain",
     [](Graph& graph) {
         const auto ports = AddPorts(graph);
         const auto gain = Add(graph, Gain(0.5f));
         const auto offset = Add(graph, Offset(2, 2));
         Stereo(graph, ports.in, gain);
         Stereo(graph, gain, offset);
         Stereo(graph, offset, ports.out);
     }},
    {"BusOfSoundingAndSilentSources",
     [](Graph& graph) {
         // Three tones, a gate and a silent gain into one bus, like tracks into a mix;
         // one tone also straight to the output beside the bus.
         const auto ports = AddPorts(graph);
         const auto bus = Add(graph, Gain(0.7f));
         const auto silent = Add(graph, Gain(0.0f));
         std::vector<Graph::NodeID> sources{Add(graph, Tone(110.0)), Add(graph, Tone(220.0)), Add(graph, Tone(440.0)),
                                            Add(graph, Gate()), silent};
         Stereo(graph, ports.in, silent);
         for (const auto source : sources)
             Stereo(graph, source, bus);
         Stereo(graph, bus, ports.out);
         Stereo(graph, sources[1], ports.out);
     }},
    {"UnconnectedInputsAndOutputsBeyondThem",
     [](Graph& graph) {
         // Only the first of two inputs is wired; the second and the first output past the
         // inputs feed on.
         const auto ports = AddPorts(graph);
         const auto wide = Add(graph, Offset(2, 4));
         const auto gain = Add(graph, Gain(0.5f));
         Wire(graph, ports.in, 0, wide, 0);
         Stereo(graph, wide, gain, 1, 0);
         Stereo(graph, gain, ports.out);
     }},
    {"SendsIntoASixChannelBus",
     [](Graph& graph) {
         // Two six-channel sources into a six-channel bus, like a track's main pair and sends:
         // a gate into all three pairs, a tone into the first two, so the last pair sounds
         // only while the gate does.
         const auto ports = AddPorts(graph);
         const auto gate = Add(graph, std::make_unique<TestProcessor>(0, 6, [](auto& buffer, auto&, int block) {
                                   buffer.clear();
                                   if (block % 3 == 0)
                                       for (int c = 0; c < 6; ++c)
                                           buffer.setSample(c, 5, 0.25f);
                               }));
         const auto tone = Add(graph, Tone(550.0, 6));
         const auto bus = Add(graph, Offset(6, 6));
         for (int c = 0; c < 6; ++c)
             Wire(graph, gate, c, bus, c);
         for (int c = 0; c < 4; ++c)
             Wire(graph, tone, c, bus, c);
         Stereo(graph, bus, ports.out);
         Stereo(graph, bus, ports.out, 4, 0);
     }},
    {"Midi",
     [](Graph& graph) {
         const auto ports = AddPorts(graph);
         const auto level = Add(graph, MidiLevel());
         Wire(graph, ports.midiIn, Graph::midiChannelIndex, level, Graph::midiChannelIndex);
         Wire(graph, level, Graph::midiChannelIndex, ports.midiOut, Graph::midiChannelIndex);
         Wire(graph, level, 0, ports.out, 0);
         Wire(graph, ports.in, 1, ports.out, 1);
     }},
    {"StudioNodeSilentWithASoundingSideInput",
     [](Graph& graph) {
         // The gate sounds in blocks 4 to 8 and the node is silent on even blocks, so block 8
         // leaves the side input sounding under a silent node, and block 9 must hear it clear.
         const auto ports = AddPorts(graph);
         const auto gate = Add(graph, Gate());
         const auto node = Add(graph, std::make_unique<SideInputNode>());
         Wire(graph, gate, 0, node, 2);
         Stereo(graph, ports.in, node);
         Stereo(graph, node, ports.out);
     }},
    {"LatencyGoesThroughJuce",
     [](Graph& graph) {
         const auto ports = AddPorts(graph);
         const auto late = Add(graph, std::make_unique<TestProcessor>(
                                          2, 2, [](auto& buffer, auto&, int) { buffer.applyGain(0.5f); }, false, 16));
         Stereo(graph, ports.in, late);
         Stereo(graph, late, ports.out);
         Stereo(graph, ports.in, ports.out);
     },
     false},
};

class RenderOrderTopology : public testing::TestWithParam<Topology> {
protected:
    TestSupport::MessageLoop loop_;
};

// Block lengths: the prepared one, then a shorter one in the middle of the run.
int BlockLength(int block) { return block == 6 ? kBlock / 2 : kBlock; }

TEST_P(RenderOrderTopology, RendersWhatJucesSequenceRendersWithoutAllocating)
{
    Graph reference;
    Vorn::DAW::StudioGraph studio;
    for (Graph* graph : {&reference, static_cast<Graph*>(&studio)}) {
        graph->setPlayConfigDetails(2, 2, kRate, kBlock);
        GetParam().build(*graph);
        graph->prepareToPlay(kRate, kBlock);
    }
    EXPECT_EQ(Vorn::DAW::RenderOrder::build(studio, kRate, kBlock) != nullptr, GetParam().rendersOwnOrder);

    for (int block = 0; block < kBlocks; ++block) {
        const int n = BlockLength(block);
        juce::AudioBuffer<float> expected(2, n), actual(2, n);
        for (int i = 0; i < n; ++i) {
            expected.setSample(0, i, ToneSample(1000.0, block, i));
            expected.setSample(1, i, -ToneSample(1500.0, block, i));
        }
        actual.makeCopyOf(expected);
        juce::MidiBuffer expectedMidi, actualMidi;
        for (int e = 0; e < block % 3; ++e) {
            expectedMidi.addEvent(juce::MidiMessage::noteOn(1, 60 + e, 0.5f), e * 7);
            actualMidi.addEvent(juce::MidiMessage::noteOn(1, 60 + e, 0.5f), e * 7);
        }

        reference.processBlock(expected, expectedMidi);
        std::size_t allocations = 0;
        {
            TestSupport::AllocationCounter count;
            studio.processBlock(actual, actualMidi);
            allocations = count.Allocations();
        }
        // The first block may set up what JUCE's own message thread check needs.
        if (block > 0) {
            EXPECT_EQ(allocations, 0u) << "block " << block;
        }

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR(actual.getSample(c, i), expected.getSample(c, i), 1e-6f)
                    << "block " << block << " channel " << c << " sample " << i;
        ASSERT_EQ(actualMidi.getNumEvents(), expectedMidi.getNumEvents()) << "block " << block;
        auto want = expectedMidi.cbegin();
        for (const auto event : actualMidi) {
            EXPECT_EQ(event.samplePosition, (*want).samplePosition);
            EXPECT_EQ(event.getMessage().getNoteNumber(), (*want).getMessage().getNoteNumber());
            ++want;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Graphs, RenderOrderTopology, testing::ValuesIn(kTopologies),
                         [](const auto& generated) { return generated.param.name; });

TEST(RenderOrder, AnUnpreparedGraphHasNoOrderAndARefreshedOneFollowsItsChanges)
{
    TestSupport::MessageLoop loop;
    Vorn::DAW::StudioGraph graph;
    graph.setPlayConfigDetails(2, 2, kRate, kBlock);
    EXPECT_EQ(Vorn::DAW::RenderOrder::build(graph, 0.0, kBlock), nullptr);

    const auto ports = AddPorts(graph);
    const auto tone = Add(graph, Tone(1000.0));
    Stereo(graph, tone, ports.out);
    graph.prepareToPlay(kRate, kBlock);
    juce::AudioBuffer<float> buffer(2, kBlock);
    juce::MidiBuffer midi;
    graph.processBlock(buffer, midi);
    EXPECT_NEAR(buffer.getSample(1, 10), ToneSample(2000.0, 0, 10), 1e-7f);

    // Disconnected: JUCE's own sequence is silent at once, and so is the refreshed order.
    graph.disconnectNode(tone);
    graph.refreshRenderOrder();
    graph.processBlock(buffer, midi);
    EXPECT_EQ(buffer.getMagnitude(0, 0, kBlock), 0.0f);
    EXPECT_EQ(buffer.getMagnitude(1, 0, kBlock), 0.0f);
}

} // namespace

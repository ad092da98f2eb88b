// The engine's graph as the project describes it: which items become nodes, how the
// connection properties wire them, and the sound that comes through.

#include "EngineTestRig.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using DawTest::EngineRig;
using Graph = juce::AudioProcessorGraph;
using Wire = std::tuple<int, int, int, int>; // source, channel -> destination, channel
constexpr int kMidi = Graph::midiChannelIndex;

std::set<Wire> WiresOf(const Graph& graph)
{
    std::set<Wire> wires;
    for (const auto& c : graph.getConnections())
        wires.emplace(static_cast<int>(c.source.nodeID.uid), c.source.channelIndex,
                      static_cast<int>(c.destination.nodeID.uid), c.destination.channelIndex);
    return wires;
}

// Graph input 1, graph output 2, MIDI in 3, a stereo track 10 into a six-channel mix 20
// (main pair and both sends), the mix out to the graph output.
const char* kStudio =
    "<PROCESSOR id=\"A\" name=\"In\" filterId=\"1\" channelType=\"1\"/>"
    "<PROCESSOR id=\"B\" name=\"Out\" filterId=\"2\" channelType=\"2\"/>"
    "<PROCESSOR id=\"C\" name=\"Midi\" filterId=\"3\" channelType=\"7\" numChannels=\"1\"/>"
    "<PROCESSOR id=\"D\" name=\"Track\" filterId=\"10\" channelType=\"9\" numChannels=\"6\""
    " inputConnectionName=\"0\" inputConnectionName2=\"1\" inputMIDIConnection=\"3\""
    " aux1outputConnection=\"20\" aux2outputConnection=\"20\"/>"
    "<PROCESSOR id=\"E\" name=\"Mix\" filterId=\"20\" channelType=\"9\" numChannels=\"6\""
    " outputConnectionName=\"0\" outputConnectionName2=\"1\"/>"
    "<PROCESSOR id=\"F\" name=\"Meter\" filterId=\"30\" channelType=\"5\" numChannels=\"2\" inputConnection=\"20\""
    " outputConnection=\"40\"/>"
    "<PROCESSOR id=\"G\" name=\"Level\" filterId=\"40\" channelType=\"6\" numChannels=\"2\"/>"
    "<PROCESSOR id=\"H\" name=\"Unknown\" filterId=\"50\" channelType=\"8\"/>";

TEST(EngineGraph, ItemsBecomeNodesUnderTheirFilterIdAndAreWiredByTheConnectionTable)
{
    EngineRig rig(kStudio);
    auto& graph = *rig.engine.getAudioGraph();

    std::vector<int> uids;
    for (auto* node : rig.engine.getNodes()) {
        uids.push_back(static_cast<int>(node->getUid()));
        EXPECT_EQ(graph.getNodeForId(Graph::NodeID(node->getUid()))->getProcessor(), node);
    }
    // Type 8 is nobody's kind: no node, and nothing wired to it.
    EXPECT_EQ(uids, (std::vector<int>{1, 2, 3, 10, 20, 30, 40}));
    EXPECT_EQ(rig.engine.getNodeIdsByType(9), (std::vector<int>{10, 20}));
    EXPECT_EQ(rig.engine.getNextNodeUID(), 41);

    const std::set<Wire> expected{
        {1, 0, 10, 0},         {1, 1, 10, 1},  // graph input channels 0 and 1 into the track
        {3, kMidi, 10, kMidi},                 // MIDI point into the track
        {10, 2, 20, 2},        {10, 3, 20, 3}, // send 1
        {10, 4, 20, 4},        {10, 5, 20, 5}, // send 2
        {20, 0, 2, 0},         {20, 1, 2, 1},  // mix channels into the graph output
        {20, 0, 30, 0},        {20, 1, 30, 1}, // numChannels of the meter from the mix
        {30, 0, 40, 0},        {30, 1, 40, 1}, // and on into the level node
    };
    EXPECT_EQ(WiresOf(graph), expected);
}

TEST(EngineGraph, MissingGraphPortsAndBadFilterIdsLeaveThoseItemsOutWithoutHarm)
{
    // No type-1 node: the track's input names wire nothing. Duplicate, zero, missing and
    // unreadable filterIds get no node; the first holder of an id keeps it.
    EngineRig rig("<PROCESSOR id=\"B\" name=\"Out\" filterId=\"2\" channelType=\"2\"/>"
                  "<PROCESSOR id=\"D\" name=\"Track\" filterId=\"10\" channelType=\"9\" numChannels=\"2\""
                  " inputConnectionName=\"0\" outputConnectionName=\"0\" outputConnectionName2=\"1\"/>"
                  "<PROCESSOR id=\"E\" name=\"Twin\" filterId=\"10\" channelType=\"5\"/>"
                  "<PROCESSOR id=\"F\" name=\"Zero\" filterId=\"0\" channelType=\"5\"/>"
                  "<PROCESSOR id=\"G\" name=\"None\" channelType=\"5\"/>"
                  "<PROCESSOR id=\"H\" name=\"Text\" filterId=\"abc\" channelType=\"6\"/>"
                  "<PROCESSOR id=\"I\" name=\"Negative\" filterId=\"-3\" channelType=\"6\""
                  " inputConnection=\"10\"/>");
    auto& graph = *rig.engine.getAudioGraph();
    ASSERT_EQ(rig.engine.getNodes().size(), 2u);
    EXPECT_EQ(rig.engine.getNodeByUid(10)->getName(), "Gain");
    EXPECT_EQ(graph.getNumNodes(), 2);
    EXPECT_EQ(WiresOf(graph), (std::set<Wire>{{10, 0, 2, 0}, {10, 1, 2, 1}}));

    // A node added later under a new uid takes the next free one and writes it back.
    auto item = rig.project->createNewItem(DawTest::Ids::PROCESSOR, "Added");
    item.getNode().setProperty(DawTest::Ids::channelType, 5, nullptr);
    EXPECT_EQ(rig.engine.addNode(item, false, true, true), 11u);
    EXPECT_EQ(item.getNode()[DawTest::Ids::filterId].toString(), "11");
    EXPECT_NE(graph.getNodeForId(Graph::NodeID(11)), nullptr);
}

TEST(EngineGraph, AnEmptyGraphNumbersFromOneAndTheCurrentProjectIsNotRebuilt)
{
    EngineRig rig("");
    EXPECT_EQ(rig.engine.getNextNodeUID(), 1);

    EngineRig studio(kStudio);
    auto* track = studio.engine.getNodeByUid(10);
    studio.engine.setProject(studio.project.get());
    EXPECT_EQ(studio.engine.getNodeByUid(10), track);
    // Null leaves the graph as it is; setting the project again rebuilds it.
    studio.engine.setProject(nullptr);
    EXPECT_EQ(studio.engine.getNodeByUid(10), track);
    studio.engine.setProject(studio.project.get());
    EXPECT_EQ(studio.engine.getNodes().size(), 7u);
}

const char* kGainChain =
    "<PROCESSOR id=\"A\" name=\"In\" filterId=\"1\" channelType=\"1\"/>"
    "<PROCESSOR id=\"B\" name=\"Out\" filterId=\"2\" channelType=\"2\"/>"
    "<PROCESSOR id=\"C\" name=\"Half\" filterId=\"5\" channelType=\"9\" numChannels=\"2\" testGain=\"0.5\""
    " inputConnectionName=\"0\" inputConnectionName2=\"1\" outputConnection=\"6\"/>"
    "<PROCESSOR id=\"D\" name=\"Quarter\" filterId=\"6\" channelType=\"9\" numChannels=\"2\" testGain=\"0.25\""
    " outputConnectionName=\"0\" outputConnectionName2=\"1\"/>";

TEST(EngineGraph, ASineAtTheInputReachesTheOutputWithTheNodesGains)
{
    EngineRig rig(kGainChain);
    const auto sine = TestSupport::Sine(1000.0, 0.8, 256 * 40);
    std::vector<float> left, right;
    for (int b = 0; b < 40; ++b) {
        rig.Render(sine.data() + b * 256);
        left.insert(left.end(), rig.left.begin(), rig.left.end());
        right.insert(right.end(), rig.right.begin(), rig.right.end());
    }
    // 0.8 x 0.5 x 0.25 = 0.1 at 1 kHz on both channels, sample for sample: no latency.
    EXPECT_NEAR(TestSupport::AmplitudeAt(left, 1000.0), 0.1, 0.002);
    EXPECT_NEAR(TestSupport::AmplitudeAt(right, 1000.0), 0.1, 0.002);
    for (std::size_t i = 0; i < left.size(); i += 97)
        EXPECT_NEAR(left[i], sine[i] * 0.125f, 1e-6f) << i;
}

TEST(EngineGraph, TheTransportAdvancesAfterEachBlockAndStaysWhileTheGraphRendersOffline)
{
    EngineRig rig(kGainChain);
    auto& transport = *rig.engine.getTransport();
    transport.play();
    const auto ones = TestSupport::Constant(256, 1.0f);
    rig.Render(ones.data());
    rig.Render(ones.data());
    EXPECT_EQ(transport.getPositionInFrames(), 512);
    EXPECT_FLOAT_EQ(rig.left[10], 0.125f);

    // A bounce running: the real-time call is silent and the play head stays.
    rig.engine.getAudioGraph()->setNonRealtime(true);
    rig.Render(ones.data());
    EXPECT_EQ(transport.getPositionInFrames(), 512);
    EXPECT_EQ(TestSupport::Peak(rig.left), 0.0);
    EXPECT_EQ(TestSupport::Peak(rig.right), 0.0);

    // The offline call renders and advances by the block size of the last init, whatever
    // length the call names.
    rig.engine.init(44100.0, 1024, 2, 2);
    rig.Render(ones.data(), true);
    EXPECT_EQ(transport.getPositionInFrames(), 512 + 1024);
    EXPECT_FLOAT_EQ(rig.left[0], 0.125f);
}

// The armed track's rig is run one way inside the studio's block, whose caller holds the
// chain lock, and another on the bounce thread, which waits for it: the nodes learn which
// from the engine, for each way a block is rendered.
TEST(EngineGraph, NodesLearnWhetherTheirBlockIsTheStudiosOrTheBounceThreads)
{
    EngineRig rig("<PROCESSOR id=\"A\" name=\"In\" filterId=\"1\" channelType=\"1\"/>"
                  "<PROCESSOR id=\"B\" name=\"Out\" filterId=\"2\" channelType=\"2\"/>"
                  "<PROCESSOR id=\"C\" name=\"Probe\" filterId=\"5\" channelType=\"20\""
                  " inputConnectionName=\"0\" inputConnectionName2=\"1\" outputConnectionName=\"0\""
                  " outputConnectionName2=\"1\"/>");
    auto* probe = dynamic_cast<DawTest::RendererProbeNode*>(rig.engine.getNodeByUid(5));
    ASSERT_NE(probe, nullptr);
    rig.Render();
    rig.Render(nullptr, true);
    juce::AudioBuffer<float> alone(2, rig.block);
    juce::MidiBuffer midi;
    rig.engine.processNodeNonRealtime(*probe, alone, midi);
    rig.Render();
    EXPECT_EQ(probe->forBounce, (std::vector<bool>{false, true, true, false}));
}

} // namespace

// What every node kind shares: meters with their decay and clip hold (for blocks read and
// for silent blocks told only by their length), phase inversion, the bounce buffer, channel
// names, and which channel types the built-in factory makes.

#include "DAW/Nodes/NodesFactory.h"
#include "DAW/Nodes/PassThroughNodes.h"
#include "DAW/ProjectIds.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

namespace Ids = Vorn::DAW::ProjectIds;
using Vorn::DAW::Project;
using Vorn::DAW::Nodes::AudioOutput;
using Vorn::DAW::Nodes::DawNode;
using Vorn::DAW::Nodes::NodesFactory;

// The item belongs to no project (null) and carries just the three properties set here. The
// filterId of 7 is what later shows up as the node's uid and as the uniqueId of its plugin
// description.
Project::Item ItemOfType(int channelType, int numChannels = 2)
{
    juce::ValueTree tree(Ids::PROCESSOR);
    tree.setProperty(Ids::filterId, 7, nullptr);
    tree.setProperty(Ids::channelType, channelType, nullptr);
    tree.setProperty(Ids::numChannels, numChannels, nullptr);
    return Project::Item(nullptr, tree);
}

juce::AudioBuffer<float> Filled(int channels, int samples, float value)
{
    juce::AudioBuffer<float> buffer(channels, samples);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill(buffer.getWritePointer(c), value, samples);
    return buffer;
}

// One behaviour to check on a node the test body has just made. The check may leave the node in
// whatever state it likes, since the next case gets another one.
struct NodeCase {
    const char* name;
    std::function<void(AudioOutput&)> check;
};

const NodeCase kCases[] = {
    {"a mono buffer leaves the meter and the clip state alone",
     [](AudioOutput& node) {
         // The meter is seeded with 0.3 so that an untouched meter can be told from one reset to
         // zero. The buffer's 2.0 would raise the meter and show a clip if the mono block were
         // read.
         node.calculateMeterValue(0, 0.3f);
         node.calculatePeak(Filled(1, 256, 2.0f), 1.0f);
         EXPECT_FLOAT_EQ(node.getMeterValue(0), 0.3f);
         EXPECT_FALSE(node.isClipped());
     }},
    {"the meter takes the gained sum of both channels and decays by 0.1^(1024/66150) per call",
     [](AudioOutput& node) {
         // (0.25 + 0.25) * 2.0 gives 1.0. The silent block after it has no peak of its own, so
         // what the meter then shows is the decay alone: 1.0 * 0.1^(1024/66150), about 0.9650. The
         // step is per call and does not depend on the 256 samples. Meter 1 stays at zero because
         // calculatePeak moves meter 0 here.
         node.calculatePeak(Filled(2, 256, 0.25f), 2.0f);
         EXPECT_FLOAT_EQ(node.getMeterValue(0), 1.0f);
         node.calculatePeak(Filled(2, 256, 0.0f), 2.0f);
         EXPECT_NEAR(node.getMeterValue(0), 0.9650, 0.0001);
         EXPECT_NEAR(node.getMeterValue(0), std::pow(0.1, 1024.0 / 66150.0), 1e-6);
         EXPECT_FLOAT_EQ(node.getMeterValue(1), 0.0f);
     }},
    {"a clip stays shown for two seconds of samples at 44.1 kHz",
     [](AudioOutput& node) {
         node.updateClipCounter();
         auto block = Filled(2, 200, 0.0f);
         // The clip sits on the last of the 200 samples, so no part of the hold is used up inside
         // this block. The hold is then 1 + 88,199 = 88,200 samples, which is 2 * 44,100.
         block.setSample(0, 199, 1.0f);
         block.setSample(1, 199, 1.0f);
         node.calculatePeak(block, 1.0f);
         EXPECT_TRUE(node.isClipped());
         // The clipping sample and 88,199 after it show the clip; the next one clears it.
         const auto quiet = Filled(2, 88199, 0.0f);
         node.calculatePeak(quiet, 1.0f);
         EXPECT_TRUE(node.isClipped());
         node.calculatePeak(Filled(2, 4, 0.0f), 1.0f);
         EXPECT_FALSE(node.isClipped());
     }},
    {"a silent block left unread moves the meter and the clip hold as reading it would",
     [](AudioOutput& node) {
         // A twin of the node under test. Both get the same loud block; afterwards one reads real
         // zeros while the other is told just the length, and they must agree after each step.
         AudioOutput reading(8, ItemOfType(6));
         for (auto* each : {&node, &reading}) {
             each->updateClipCounter();
             auto loud = Filled(2, 128, 0.3f);
             // The peak is (1.5 + 1.5) * 0.8 = 2.4, well over full scale. It lies at sample 100 of
             // 128, so 27 samples of the hold pass within this block.
             loud.setSample(0, 100, 1.5f);
             loud.setSample(1, 100, 1.5f);
             each->calculatePeak(loud, 0.8f);
         }
         // Lengths that leave one sample of the clip hold, then end it with a block's last.
         for (const int length : {128, 44100, 43944, 1, 5, 256}) {
             // 27 + 128 + 44,100 + 43,944 = 88,199 samples after the clip, at which point it still
             // shows. The block of length 1 ends the hold, and the last two lengths move the meter
             // with no clip left to count down.
             node.calculatePeakOfSilence(length);
             reading.calculatePeak(Filled(2, length, 0.0f), 0.8f);
             // Compared exactly, without a tolerance: the shortcut for silence has to produce the
             // same float as reading the zeros, or the display would depend on which way was
             // taken.
             ASSERT_EQ(node.getMeterValue(0), reading.getMeterValue(0)) << length;
             ASSERT_EQ(node.isClipped(), reading.isClipped()) << length;
         }
         EXPECT_FALSE(node.isClipped());
     }},
    {"a clip in the middle of a block holds from that sample, not from the block's end",
     [](AudioOutput& node) {
         node.updateClipCounter();
         auto block = Filled(2, 1000, 0.0f);
         // One channel alone is enough to clip, since the sum of both is what counts.
         block.setSample(0, 10, 2.0f);
         node.calculatePeak(block, 1.0f);
         // 989 samples of the hold are spent in the block itself.
         node.calculatePeak(Filled(2, 88199 - 989, 0.0f), 1.0f);
         EXPECT_TRUE(node.isClipped());
         // This is sample 88,200 after the clip: 989 + 87,210 + 1. A hold counted from the end of
         // the first block would still have nearly a thousand samples left here.
         node.calculatePeakOfSilence(1);
         EXPECT_FALSE(node.isClipped());
     }},
    {"meters exist for channels 0 and 1 only",
     [](AudioOutput& node) {
         node.calculateMeterValue(1, 0.5f);
         node.calculateMeterValue(2, 0.7f);
         EXPECT_FLOAT_EQ(node.getMeterValue(1), 0.5f);
         // The write to channel 2 must be dropped and a read of it must give zero, without
         // touching the meter of channel 1.
         EXPECT_FLOAT_EQ(node.getMeterValue(2), 0.0f);
     }},
    {"inverting the phase of two equal channels sums to silence",
     [](AudioOutput&) {
         juce::AudioBuffer<float> buffer(2, 441);
         // At 44.1 kHz, 441 samples hold ten whole periods of 1 kHz, so the RMS of the sine is its
         // amplitude divided by the square root of two, about 0.354.
         const auto sine = TestSupport::Sine(1000.0, 0.5, 441);
         buffer.copyFrom(0, 0, sine.data(), 441);
         buffer.copyFrom(1, 0, sine.data(), 441);
         DawNode::invertPhase(buffer);
         buffer.addFrom(0, 0, buffer, 1, 0, 441);
         EXPECT_EQ(TestSupport::Peak({buffer.getReadPointer(0), 441}), 0.0);
         // Two muted channels would also sum to silence. This shows that channel 1 still carries
         // the full sine, so the zero above comes from opposite signs.
         EXPECT_NEAR(TestSupport::Rms({buffer.getReadPointer(1), 441}), 0.5 / std::sqrt(2.0), 0.01);
     }},
    {"the output node keeps its last block for the bouncer, and only a block of its length",
     [](AudioOutput& node) {
         node.prepareToPlay(44100.0, 128);
         juce::MidiBuffer midi;
         auto block = Filled(2, 128, 0.5f);
         // A view shows the meters (they are computed only while read).
         EXPECT_EQ(node.getMeterValue(1), 0.0f);
         node.processBlock(block, midi);
         EXPECT_FLOAT_EQ(node.getBounceBuffer()->getSample(1, 127), 0.5f);
         // A block of 64 samples does not fit the 128 prepared. It must be ignored whole: neither
         // is its 0.9 copied into the front of the buffer nor is the buffer resized.
         node.writeBounceSamples(Filled(2, 64, 0.9f));
         EXPECT_FLOAT_EQ(node.getBounceBuffer()->getSample(0, 0), 0.5f);
         EXPECT_EQ(node.getBounceBuffer()->getNumSamples(), 128);
         // The audio passes unchanged and both meters show its peak.
         EXPECT_FLOAT_EQ(block.getSample(0, 5), 0.5f);
         EXPECT_FLOAT_EQ(node.getMeterValue(1), 0.5f);
     }},
    {"silence told without its samples reaches the bounce buffer, and the next block replaces it",
     [](AudioOutput& node) {
         node.prepareToPlay(44100.0, 128);
         const auto quiet = Filled(2, 128, 0.0f);
         // The second round checks that silence is written again after new samples have arrived,
         // so a node that remembers being silent must forget it on each writeBounceSamples. The
         // doubled call covers silence following silence. getMagnitude is absolute, so leftovers
         // of -0.25 would be seen too.
         for (const float level : {0.5f, -0.25f}) {
             node.writeBounceSamples(Filled(2, 128, level));
             node.writeBounceSilence(quiet);
             node.writeBounceSilence(quiet);
             for (int c = 0; c < 2; ++c)
                 EXPECT_EQ(node.getBounceBuffer()->getMagnitude(c, 0, 128), 0.0f) << level;
         }
         node.writeBounceSamples(Filled(2, 128, 0.75f));
         EXPECT_FLOAT_EQ(node.getBounceBuffer()->getSample(1, 127), 0.75f);
         // Only a block of the buffer's length counts, silent or not.
         node.writeBounceSilence(Filled(2, 64, 0.0f));
         EXPECT_FLOAT_EQ(node.getBounceBuffer()->getSample(0, 0), 0.75f);
     }},
};

class DawNodeHelpers : public testing::TestWithParam<NodeCase> {};

TEST_P(DawNodeHelpers, Behave)
{
    AudioOutput node(7, ItemOfType(6));
    GetParam().check(node);
}

// Cases are named by their position in kCases, as in Cases/DawNodeHelpers.Behave/0. Inserting one
// in the middle therefore renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, DawNodeHelpers, testing::ValuesIn(kCases),
                         [](const auto& generated) { return std::to_string(generated.index); });

TEST(NodesFactory, MakesTheBuiltInKindsByChannelTypeAndNothingElse)
{
    // Types 1 to 3 and 5 to 7 differ in name by a space alone, so the spelling matters here. Type
    // 9 is a kind that the tests' engine rig supplies through createExternalNode; the static
    // createNode used here has to give null for it.
    const struct {
        int type;
        const char* name; // empty: no node
    } kinds[] = {{1, "Audio Input"},
                 {2, "Audio Output"},
                 {3, "MIDI Input"},
                 {4, "MIDI Output"},
                 {5, "AudioInput"},
                 {6, "AudioOutput"},
                 {7, "MidiInput"},
                 {8, ""},
                 {0, ""},
                 {9, ""}};
    for (const auto& kind : kinds) {
        const auto node = NodesFactory::createNode(ItemOfType(kind.type));
        if (*kind.name == '\0') {
            EXPECT_EQ(node, nullptr) << kind.type;
            // There is no node to ask for a name or uid, so the remaining checks are skipped.
            continue;
        }
        ASSERT_NE(node, nullptr) << kind.type;
        EXPECT_EQ(node->getName(), kind.name);
        EXPECT_EQ(node->getUid(), 7u);
    }

    const auto input = NodesFactory::createNode(ItemOfType(5, 2));
    // Channel indices count from 0 and the names shown from 1, so index 0 is "AudioInput1" and
    // index 1 is "AudioInput2".
    EXPECT_EQ(input->getInputChannelName(0), "AudioInput1");
    EXPECT_EQ(input->getOutputChannelName(1), "AudioInput2");
    EXPECT_EQ(input->getTotalNumInputChannels(), 2);

    juce::PluginDescription description;
    input->fillInPluginDescription(description);
    EXPECT_EQ(description.pluginFormatName, "Internal");
    EXPECT_EQ(description.manufacturerName, "Tarnwick");
    EXPECT_EQ(description.uniqueId, 7);
    EXPECT_EQ(description.numOutputChannels, 2);
}

} // namespace

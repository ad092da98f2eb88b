#pragma once
// The studio graph's nodes in the order they render, worked out once per change of the graph
// on the main thread, with every buffer a block needs: each node has channels of its own, its
// inputs are the sums of the channels wired to them, and the graph's own input and output
// nodes read and write the block being rendered.
//
// It renders what JUCE's own sequence renders (a node's outputs past its inputs hold what
// they held, its own last output where JUCE leaves what its reused buffer held: a processor
// writes them, never reads them), but a channel found silent after its node ran
// is remembered as such: it is left out of every sum it feeds, and a channel that is silent
// already is not cleared again. In a studio where most tracks are silent most of the time
// that leaves the buses little to add. A studio node that says it can skip a silent block
// (see DawNode::skipsSilentBlock) is left out of it altogether: its channels are made silent
// once, and then nothing is cleared, summed or metered for it until it can sound again.
// While the transport stays stopped and nothing in the studio changes, a block walks only
// the steps that did not rest in the last one: in the everyday live state (nothing playing,
// one track armed) that is the armed track's path and the graph's own input and output.
//
// render allocates, locks and waits for nothing. Sums of three or more sounding sources may
// round differently from JUCE's sequence (it adds them in another order).

#include "DAW/Nodes/DawNode.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Vorn::DAW {

class Transport;

class RenderOrder {
public:
    // Null when the graph holds what this order does not render the same way: a node that
    // reports latency (JUCE delays the others to match) or one that processes in double
    // precision.
    // `skipsIdleNodes` false runs every node every block, the full path idle nodes are
    // compared against.
    static std::unique_ptr<RenderOrder> build(const juce::AudioProcessorGraph& graph, double sampleRate, int blockSize,
                                              bool skipsIdleNodes = true);

    // The settings it was made for; blocks up to blockSize frames.
    bool suits(double sampleRate, int blockSize, int numSamples) const noexcept
    {
        return sampleRate == sampleRate_ && blockSize == blockSize_ && numSamples <= blockSize_;
    }

    // One block in place: the buffer is the graph's input, then its output; the MIDI buffer
    // likewise.
    // The play head is handed to every node; the transport, when the play head is the
    // studio's, tells when the transport is stopped.
    void render(juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi, juce::AudioPlayHead* playHead,
                const Transport* transport) noexcept;

private:
    enum class Kind { process, audioIn, audioOut, midiIn, midiOut };

    struct Step {
        juce::AudioProcessorGraph::Node::Ptr node;
        juce::AudioProcessor* processor = nullptr;
        // The same processor when it is a studio node, which may say it rendered silence.
        Nodes::DawNode* studioNode = nullptr;
        Kind kind = Kind::process;
        int first = 0;          // its first channel in the arena
        int channels = 0;       // channels it owns: the larger of its inputs and outputs
        int inputs = 0;         // the first of them, which its sources are summed into
        int outputs = 0;        // the first of them, which it writes
        int bufferChannels = 0; // channels its processor is given (none for a node with neither)
        // For each owned channel, the arena channels summed into it (none: it starts silent).
        std::vector<std::vector<int>> sources;
        // Every arena channel summed into one of its inputs, in one list to ask about.
        std::vector<int> heard;
        // Steps whose MIDI output feeds this one.
        std::vector<int> midiSources;
        std::vector<float*> pointers;
        juce::MidiBuffer midi;
        // The play head last handed to the processor.
        juce::AudioPlayHead* playHead = nullptr;
        // The node said it skips while the transport is stopped, when the studio's changes
        // stood at restingAt; its channels hold silence.
        bool resting = false;
        std::uint32_t restingAt = 0;
    };

    // A step's inputs as its node asks about them.
    class StepSilence;

    RenderOrder(double sampleRate, int blockSize) : sampleRate_(sampleRate), blockSize_(blockSize) {}

    // Renders one step of the block; true when it rests after it.
    bool renderStep(Step& step, juce::AudioBuffer<float>& audio, const juce::MidiBuffer& midi,
                    juce::AudioPlayHead* playHead, bool stopped, std::uint32_t changes) noexcept;
    void gatherInputs(Step& step, const juce::MidiBuffer& graphMidi, int numSamples) noexcept;
    bool inputsSilent(const Step& step) const noexcept;
    // Its channels known silent now, bit c for channel c.
    std::uint32_t silentChannels(const Step& step) const noexcept;
    // A step left out of the block: its channels hold silence, its MIDI nothing.
    void rest(Step& step, int numSamples) noexcept;
    void sum(int channel, const std::vector<int>& from, int numSamples) noexcept;
    void noteSilence(const Step& step, int numSamples) noexcept;
    void writeOutput(juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi, int numSamples) noexcept;

    double sampleRate_;
    int blockSize_;
    bool skipsIdleNodes_ = true;
    std::vector<Step> steps_;
    // The steps that write the graph's audio and MIDI outputs, in render order.
    std::vector<int> audioOuts_;
    std::vector<int> midiOuts_;
    // The steps not resting after the last block, in render order, and the studio's changes
    // then; every other step rests since then. Invalid until a first block and after one of
    // another length.
    std::vector<int> awake_;
    std::uint32_t awakeAt_ = 0;
    bool awakeKnown_ = false;
    juce::AudioBuffer<float> arena_;
    // Per arena channel: it holds nothing but zeros (of either sign).
    std::vector<char> silent_;
    // The length of the block the silence was found in.
    int frames_ = 0;
};

} // namespace Vorn::DAW

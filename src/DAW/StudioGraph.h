#pragma once
// The studio's JUCE graph, rendered through its own render order: the graph stays the
// container of the nodes and their connections and answers every question about them, while
// the render thread runs the order worked out from it (see RenderOrder), which leaves silent
// channels out of the sums and takes no lock per node. A graph the order cannot render the
// same way, or a block it was not made for, goes through JUCE's own sequence.
//
// refreshRenderOrder runs on the main thread after every change of nodes or connections;
// preparing the graph refreshes it too.

#include "DAW/RenderOrderExchange.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <atomic>

namespace Vorn::DAW {

class Transport;

class StudioGraph final : public juce::AudioProcessorGraph, private juce::Timer {
public:
    StudioGraph() = default;
    ~StudioGraph() override;

    void refreshRenderOrder();
    // On by default: nodes that can skip a silent block are left out of it. Off, every node
    // renders every block (the full path, to compare against).
    void setSkipsIdleNodes(bool skips);

    void prepareToPlay(double rate, int frames) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) noexcept override;
    using juce::AudioProcessorGraph::processBlock;
    // Also works out, once, whether the play head is the studio's transport.
    void setPlayHead(juce::AudioPlayHead* newPlayHead) override;

private:
    // Deletes, on the main thread, the orders the render thread has let go.
    void timerCallback() override;

    RenderOrderExchange orders_;
    // The play head as the studio's transport, or null when it is something else.
    std::atomic<const Transport*> transport_{nullptr};
    int idleTicks_ = 0;
    bool skipsIdleNodes_ = true;
};

} // namespace Vorn::DAW

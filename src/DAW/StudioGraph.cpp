#include "DAW/StudioGraph.h"

#include "DAW/Transport.h"

namespace Vorn::DAW {
namespace {

// How often the main thread looks for orders to delete while one waits, and how many looks it
// gives a render thread that does not pick up the newest (one not running); what is left then
// goes with the next change or the graph.
constexpr int kCollectMilliseconds = 250;
constexpr int kCollectTicks = 8;

} // namespace

StudioGraph::~StudioGraph() { stopTimer(); }

void StudioGraph::refreshRenderOrder()
{
    orders_.publish(RenderOrder::build(*this, getSampleRate(), getBlockSize(), skipsIdleNodes_));
    idleTicks_ = 0;
    startTimer(kCollectMilliseconds);
}

void StudioGraph::setSkipsIdleNodes(bool skips)
{
    skipsIdleNodes_ = skips;
    refreshRenderOrder();
}

void StudioGraph::prepareToPlay(double rate, int frames)
{
    juce::AudioProcessorGraph::prepareToPlay(rate, frames);
    refreshRenderOrder();
}

void StudioGraph::releaseResources()
{
    juce::AudioProcessorGraph::releaseResources();
    orders_.publish(nullptr);
    idleTicks_ = 0;
    startTimer(kCollectMilliseconds);
}

void StudioGraph::processBlock(juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) noexcept
{
    auto* order = orders_.acquire();
    if (order != nullptr && order->suits(getSampleRate(), getBlockSize(), audio.getNumSamples()))
        order->render(audio, midi, getPlayHead(), transport_.load(std::memory_order_acquire));
    else
        juce::AudioProcessorGraph::processBlock(audio, midi);
}

void StudioGraph::setPlayHead(juce::AudioPlayHead* newPlayHead)
{
    transport_.store(dynamic_cast<const Transport*>(newPlayHead), std::memory_order_release);
    juce::AudioProcessorGraph::setPlayHead(newPlayHead);
}

void StudioGraph::timerCallback()
{
    if (!orders_.collect() || ++idleTicks_ >= kCollectTicks)
        stopTimer();
}

} // namespace Vorn::DAW

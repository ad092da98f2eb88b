#include "DAW/RenderOrder.h"

#include "DAW/Nodes/InternalIoNodes.h"
#include "DAW/Transport.h"
#include "DAW/Utilities/Silence.h"

#include <algorithm>
#include <map>

namespace Vorn::DAW {
namespace {

using Graph = juce::AudioProcessorGraph;
using IoProcessor = Graph::AudioGraphIOProcessor;

// The block's midi buffers start with room for this many bytes, as JUCE's sequence gives them.
constexpr int kMidiBytes = 512;

// JUCE's own order: each node in turn goes before the first node it feeds, so a node always
// renders after everything wired into it and otherwise in the order of its id.
std::vector<Graph::Node*> renderingOrder(const Graph& graph)
{
    std::vector<Graph::Node*> ordered;
    for (auto* node : graph.getNodes()) {
        const auto before = std::find_if(ordered.begin(), ordered.end(), [&graph, node](const Graph::Node* other) {
            return graph.isAnInputTo(*node, *other);
        });
        ordered.insert(before, node);
    }
    return ordered;
}

} // namespace

class RenderOrder::StepSilence final : public Nodes::DawNode::InputSilence {
public:
    StepSilence(const RenderOrder& order, const Step& step) : order_(order), step_(step) {}
    bool operator()() const noexcept override { return order_.inputsSilent(step_); }

private:
    const RenderOrder& order_;
    const Step& step_;
};

std::unique_ptr<RenderOrder> RenderOrder::build(const Graph& graph, double sampleRate, int blockSize,
                                                bool skipsIdleNodes)
{
    if (sampleRate <= 0.0 || blockSize <= 0)
        return nullptr;
    std::unique_ptr<RenderOrder> order(new RenderOrder(sampleRate, blockSize));
    order->skipsIdleNodes_ = skipsIdleNodes;
    std::map<juce::uint32, std::size_t> stepOf;
    int arenaChannels = 0;
    for (auto* node : renderingOrder(graph)) {
        auto* processor = node->getProcessor();
        if (processor->getLatencySamples() != 0 || processor->isUsingDoublePrecision())
            return nullptr;
        Step step;
        step.node = node;
        step.processor = processor;
        step.studioNode = dynamic_cast<Nodes::DawNode*>(processor);
        const auto* io = dynamic_cast<const IoProcessor*>(processor);
        const auto* studioIo = dynamic_cast<const Nodes::InternalIoNode*>(processor);
        if (io != nullptr || studioIo != nullptr) {
            switch (io != nullptr ? io->getType() : studioIo->getIoType()) {
            case IoProcessor::audioInputNode: step.kind = Kind::audioIn; break;
            case IoProcessor::audioOutputNode: step.kind = Kind::audioOut; break;
            case IoProcessor::midiInputNode: step.kind = Kind::midiIn; break;
            case IoProcessor::midiOutputNode: step.kind = Kind::midiOut; break;
            }
        }
        const int ins = processor->getTotalNumInputChannels();
        const int outs = processor->getTotalNumOutputChannels();
        step.channels = std::max(ins, outs);
        step.inputs = ins;
        step.outputs = outs;
        step.bufferChannels = ins == 0 && outs == 0 ? 0 : step.channels;
        step.first = arenaChannels;
        arenaChannels += step.channels;
        step.sources.resize(static_cast<std::size_t>(step.channels));
        step.midi.ensureSize(kMidiBytes);
        stepOf[node->nodeID.uid] = order->steps_.size();
        order->steps_.push_back(std::move(step));
    }

    // Sorted connections list each destination's sources in the order JUCE adds them.
    for (const auto& connection : graph.getConnections()) {
        const auto source = stepOf.find(connection.source.nodeID.uid);
        const auto destination = stepOf.find(connection.destination.nodeID.uid);
        if (source == stepOf.end() || destination == stepOf.end())
            continue;
        auto& to = order->steps_[destination->second];
        if (connection.destination.isMIDI()) {
            to.midiSources.push_back(static_cast<int>(source->second));
            continue;
        }
        const int channel = connection.destination.channelIndex;
        if (channel < to.processor->getTotalNumInputChannels() && channel < to.channels)
            to.sources[static_cast<std::size_t>(channel)].push_back(order->steps_[source->second].first +
                                                                    connection.source.channelIndex);
    }

    for (auto& step : order->steps_)
        for (int c = 0; c < step.inputs; ++c) {
            const auto& sources = step.sources[static_cast<std::size_t>(c)];
            step.heard.insert(step.heard.end(), sources.begin(), sources.end());
        }

    order->arena_.setSize(std::max(1, arenaChannels), blockSize);
    order->arena_.clear();
    order->silent_.assign(static_cast<std::size_t>(order->arena_.getNumChannels()), 1);
    for (auto& step : order->steps_) {
        // A processor given no channels still gets a valid array.
        step.pointers.assign(static_cast<std::size_t>(std::max(1, step.bufferChannels)),
                             order->arena_.getWritePointer(0));
        for (int c = 0; c < step.channels; ++c)
            step.pointers[static_cast<std::size_t>(c)] = order->arena_.getWritePointer(step.first + c);
    }
    for (std::size_t index = 0; index < order->steps_.size(); ++index) {
        const auto kind = order->steps_[index].kind;
        if (kind == Kind::audioOut)
            order->audioOuts_.push_back(static_cast<int>(index));
        else if (kind == Kind::midiOut)
            order->midiOuts_.push_back(static_cast<int>(index));
    }
    order->awake_.reserve(order->steps_.size());
    order->frames_ = blockSize;
    return order;
}

void RenderOrder::render(juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi, juce::AudioPlayHead* playHead,
                         const Transport* transport) noexcept
{
    const int n = audio.getNumSamples();
    // What is known silent was known for the last block's length only.
    if (n != frames_) {
        std::fill(silent_.begin(), silent_.end(), 0);
        for (auto& step : steps_)
            step.resting = false;
        awakeKnown_ = false;
        frames_ = n;
    }
    const bool stopped = transport != nullptr && !transport->isPlaying() && !transport->isNonRealtime();
    const auto changes = Nodes::DawNode::studioChanges();
    // A resting node is not even looked at: under load its memory is what costs.
    if (awakeKnown_ && stopped && changes == awakeAt_) {
        std::size_t kept = 0;
        for (const int index : awake_)
            if (!renderStep(steps_[static_cast<std::size_t>(index)], audio, midi, playHead, stopped, changes))
                awake_[kept++] = index;
        awake_.resize(kept);
    } else {
        awake_.clear();
        for (std::size_t index = 0; index < steps_.size(); ++index) {
            auto& step = steps_[index];
            if (step.resting && stopped && step.restingAt == changes)
                continue;
            if (!renderStep(step, audio, midi, playHead, stopped, changes))
                awake_.push_back(static_cast<int>(index));
        }
    }
    awakeAt_ = changes;
    awakeKnown_ = true;
    writeOutput(audio, midi, n);
}

bool RenderOrder::renderStep(Step& step, juce::AudioBuffer<float>& audio, const juce::MidiBuffer& midi,
                             juce::AudioPlayHead* playHead, bool stopped, std::uint32_t changes) noexcept
{
    const int n = audio.getNumSamples();
    step.resting = false;
    // Asked before suspension and bypass, which the studio never uses on its own nodes:
    // reading them costs an idle node more than the rest of its block.
    if (step.kind == Kind::process && skipsIdleNodes_ && step.studioNode != nullptr) {
        const auto skip = step.studioNode->skipsSilentBlock(n, StepSilence(*this, step));
        if (skip != Nodes::DawNode::Skip::run) {
            rest(step, n);
            step.resting = skip == Nodes::DawNode::Skip::skipWhileStopped && stopped;
            step.restingAt = changes;
            return step.resting;
        }
    }
    gatherInputs(step, midi, n);
    if (step.kind == Kind::audioIn) {
        for (int c = 0; c < step.channels; ++c) {
            float* to = step.pointers[static_cast<std::size_t>(c)];
            if (c < audio.getNumChannels())
                juce::FloatVectorOperations::copy(to, audio.getReadPointer(c), n);
            else
                juce::FloatVectorOperations::clear(to, n);
        }
        noteSilence(step, n);
    } else if (step.kind == Kind::process) {
        auto& processor = *step.processor;
        if (step.playHead != playHead) {
            processor.setPlayHead(playHead);
            step.playHead = playHead;
        }
        if (step.studioNode != nullptr)
            step.studioNode->setSilentOnEntry(silentChannels(step));
        juce::AudioBuffer<float> buffer(step.pointers.data(), step.bufferChannels, n);
        if (processor.isSuspended())
            buffer.clear();
        else if (step.node->isBypassed() && processor.getBypassParameter() == nullptr)
            processor.processBlockBypassed(buffer, step.midi);
        else
            processor.processBlock(buffer, step.midi);
        noteSilence(step, n);
    }
    return false;
}

void RenderOrder::gatherInputs(Step& step, const juce::MidiBuffer& graphMidi, int numSamples) noexcept
{
    step.midi.clear();
    if (step.kind == Kind::midiIn)
        step.midi.addEvents(graphMidi, 0, numSamples, 0);
    for (const int source : step.midiSources)
        step.midi.addEvents(steps_[static_cast<std::size_t>(source)].midi, 0, numSamples, 0);
    if (step.kind != Kind::process && step.kind != Kind::audioOut)
        return;
    for (int c = 0; c < step.inputs; ++c)
        sum(step.first + c, step.sources[static_cast<std::size_t>(c)], numSamples);
}

bool RenderOrder::inputsSilent(const Step& step) const noexcept
{
    for (const int source : step.heard)
        if (!silent_[static_cast<std::size_t>(source)])
            return false;
    for (const int source : step.midiSources)
        if (!steps_[static_cast<std::size_t>(source)].midi.isEmpty())
            return false;
    return true;
}

std::uint32_t RenderOrder::silentChannels(const Step& step) const noexcept
{
    std::uint32_t channels = 0;
    for (int c = 0; c < std::min(step.channels, 32); ++c)
        if (silent_[static_cast<std::size_t>(step.first + c)])
            channels |= 1u << c;
    return channels;
}

void RenderOrder::rest(Step& step, int numSamples) noexcept
{
    step.midi.clear();
    for (int c = 0; c < step.channels; ++c) {
        auto& silent = silent_[static_cast<std::size_t>(step.first + c)];
        if (!silent)
            juce::FloatVectorOperations::clear(step.pointers[static_cast<std::size_t>(c)], numSamples);
        silent = 1;
    }
}

void RenderOrder::sum(int channel, const std::vector<int>& from, int numSamples) noexcept
{
    float* to = arena_.getWritePointer(channel);
    bool sounding = false;
    for (const int source : from) {
        if (silent_[static_cast<std::size_t>(source)])
            continue;
        const float* samples = arena_.getReadPointer(source);
        if (sounding)
            juce::FloatVectorOperations::add(to, samples, numSamples);
        else
            juce::FloatVectorOperations::copy(to, samples, numSamples);
        sounding = true;
    }
    auto& silent = silent_[static_cast<std::size_t>(channel)];
    if (!sounding && !silent)
        juce::FloatVectorOperations::clear(to, numSamples);
    silent = sounding ? 0 : 1;
}

void RenderOrder::noteSilence(const Step& step, int numSamples) noexcept
{
    // What a studio node knows silent is not looked at: under load that costs. Its channels
    // past its outputs still hold its inputs as summed, silent as the sums found them.
    int c = 0;
    int looked = step.channels;
    std::uint32_t known = 0;
    if (step.studioNode != nullptr) {
        looked = step.outputs;
        if (step.studioNode->renderedSilence()) {
            std::fill_n(silent_.begin() + step.first, step.outputs, 1);
            c = step.outputs;
        }
        known = step.studioNode->renderedSilentChannels();
    }
    for (; c < looked; ++c)
        silent_[static_cast<std::size_t>(step.first + c)] =
            (c < 32 && ((known >> c) & 1u) != 0) ||
                    Utilities::isSilent(step.pointers[static_cast<std::size_t>(c)], numSamples)
                ? 1
                : 0;
}

void RenderOrder::writeOutput(juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi, int numSamples) noexcept
{
    for (int c = 0; c < audio.getNumChannels(); ++c) {
        float* to = audio.getWritePointer(c);
        bool sounding = false;
        for (const int index : audioOuts_) {
            const auto& step = steps_[static_cast<std::size_t>(index)];
            if (c >= step.channels || silent_[static_cast<std::size_t>(step.first + c)])
                continue;
            const float* samples = step.pointers[static_cast<std::size_t>(c)];
            if (sounding)
                juce::FloatVectorOperations::add(to, samples, numSamples);
            else
                juce::FloatVectorOperations::copy(to, samples, numSamples);
            sounding = true;
        }
        if (!sounding)
            juce::FloatVectorOperations::clear(to, numSamples);
    }
    // Every step has read the graph's MIDI input by now.
    midi.clear();
    for (const int index : midiOuts_)
        midi.addEvents(steps_[static_cast<std::size_t>(index)].midi, 0, numSamples, 0);
}

} // namespace Vorn::DAW

/*
 * Drives one processor from an audio callback and hands it between threads under a spin lock.
 * Preparing and releasing a processor happen outside the lock, which on the changing side covers
 * only swaps of pointers and settings. prepareToPlay detaches the processor, stores the new
 * settings and gives it back through setProcessor, which does the preparing. Rendering is silent
 * until a processor is set and prepared; MIDI from other threads waits in a collector until a
 * render fetches it.
 */
#include "DAW/Nodes/CustomAudioProcessorPlayer.h"

#include <algorithm>

namespace Vorn::DAW::Nodes {

// The collector needs a rate before it takes messages; this one stands until prepareToPlay
// supplies the real rate.
CustomAudioProcessorPlayer::CustomAudioProcessorPlayer() { midiCollector_.reset(44100.0); }

CustomAudioProcessorPlayer::~CustomAudioProcessorPlayer()
{
    juce::AudioProcessor* old = nullptr;
    bool wasPrepared = false;
    {
        // Taking the lock waits for a render under way, so the release below cannot overlap a
        // block.
        const juce::SpinLock::ScopedLockType lock(lock_);
        std::swap(old, processor_);
        wasPrepared = prepared_;
        prepared_ = false;
    }
    if (old != nullptr && wasPrepared)
        old->releaseResources();
}

void CustomAudioProcessorPlayer::setProcessor(juce::AudioProcessor* processor)
{
    if (processor == processor_)
        return;
    // Without a known rate and block size the processor is stored unprepared, and a later
    // prepareToPlay prepares it.
    const bool canPrepare = sampleRate_ > 0.0 && blockSize_ > 0;
    // The new processor is prepared before it is published, so the old one can go on rendering
    // meanwhile and render never meets a half-prepared one.
    if (processor != nullptr && canPrepare) {
        processor->setPlayConfigDetails(numInputs_, numOutputs_, sampleRate_, blockSize_);
        processor->setProcessingPrecision(juce::AudioProcessor::singlePrecision);
        processor->prepareToPlay(sampleRate_, blockSize_);
    }
    juce::AudioProcessor* old = nullptr;
    bool oldWasPrepared = false;
    {
        const juce::SpinLock::ScopedLockType lock(lock_);
        old = processor_;
        oldWasPrepared = prepared_;
        processor_ = processor;
        prepared_ = processor != nullptr && canPrepare;
    }
    // Released only after the swap, when render can no longer reach it.
    if (old != nullptr && oldWasPrepared)
        old->releaseResources();
}

void CustomAudioProcessorPlayer::prepareToPlay(double sampleRate, int blockSize, int numInputs, int numOutputs)
{
    // Everything the render path touches is sized here, off the render thread.
    std::vector<float*> channels(static_cast<std::size_t>(std::max(numInputs, numOutputs) + 2), nullptr);
    // Scratch space for inputs beyond the outputs, at worst all of them; the minimum of one keeps
    // the buffer valid when counts are zero.
    juce::AudioBuffer<float> temp(std::max(1, std::max(numInputs, numOutputs)), std::max(1, blockSize));
    juce::AudioProcessor* current = nullptr;
    bool wasPrepared = false;
    {
        const juce::SpinLock::ScopedLockType lock(lock_);
        sampleRate_ = sampleRate;
        blockSize_ = blockSize;
        numInputs_ = numInputs;
        numOutputs_ = numOutputs;
        // Swapped rather than assigned, so the old storage goes out with the locals and nothing is
        // allocated or freed under the lock.
        channels_.swap(channels);
        std::swap(tempBuffer_, temp);
        // The processor must be detached here: setProcessor returns early when given the one
        // already set, and would then not prepare it again.
        std::swap(current, processor_);
        wasPrepared = prepared_;
        prepared_ = false;
    }
    midiCollector_.reset(sampleRate > 0.0 ? sampleRate : 44100.0);
    if (current != nullptr) {
        if (wasPrepared)
            current->releaseResources();
        setProcessor(current);
    }
}

void CustomAudioProcessorPlayer::audioDeviceAboutToStart(juce::AudioIODevice* device)
{
    prepareToPlay(device->getCurrentSampleRate(), device->getCurrentBufferSizeSamples(),
                  device->getActiveInputChannels().countNumberOfSetBits(),
                  device->getActiveOutputChannels().countNumberOfSetBits());
}

void CustomAudioProcessorPlayer::audioDeviceStopped()
{
    juce::AudioProcessor* toRelease = nullptr;
    {
        const juce::SpinLock::ScopedLockType lock(lock_);
        if (prepared_)
            toRelease = processor_;
        // Clearing the flag keeps a later change from releasing the processor twice, and the
        // zeroed rate and size make setProcessor store without preparing.
        prepared_ = false;
        sampleRate_ = 0.0;
        blockSize_ = 0;
    }
    // Released outside the lock, so a render call meanwhile is only silent; the processor
    // stays set and is prepared again by the next prepareToPlay.
    if (toRelease != nullptr)
        toRelease->releaseResources();
    tempBuffer_.setSize(1, 1);
}

void CustomAudioProcessorPlayer::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    // Queued before the flag is raised, so a render that sees the flag also finds the message.
    midiCollector_.addMessageToQueue(message);
    midiArrived_.store(true, std::memory_order_release);
}

void CustomAudioProcessorPlayer::clearOutputs(float* const* outputs, int numOutputs, int numSamples)
{
    for (int c = 0; c < numOutputs; ++c)
        if (outputs[c] != nullptr)
            std::fill(outputs[c], outputs[c] + numSamples, 0.0f);
}

void CustomAudioProcessorPlayer::copyChannel(const float* input, float* output, int numSamples)
{
    // The bouncer renders in place, its buffer being both the input and the output.
    if (input != output)
        std::copy(input, input + numSamples, output);
}

void CustomAudioProcessorPlayer::render(const float* const* inputs, int numInputs, float* const* outputs,
                                        int numOutputs, int numSamples, Renderer renderer) noexcept
{
    const juce::SpinLock::ScopedTryLockType lock(lock_);
    // A longer block would run past the scratch channels, which hold blockSize_ samples.
    if (!lock.isLocked() || processor_ == nullptr || !prepared_ || numSamples > blockSize_) {
        clearOutputs(outputs, numOutputs, numSamples);
        return;
    }
    renderer_ = renderer;

    incomingMidi_.clear();
    // Until a first message arrives the collector holds nothing: its clock and lock stay untouched.
    if (midiArrived_.load(std::memory_order_acquire))
        midiCollector_.removeNextBlockOfMessages(incomingMidi_, numSamples);

    // Both counts are limited to the prepared ones, because channels_ and tempBuffer_ were sized
    // for those.
    numInputs = std::min(numInputs, numInputs_);
    const int usedOutputs = std::min(numOutputs, numOutputs_);
    int total = 0;
    // With 4 inputs and 2 outputs, channels 0 and 1 are the outputs holding inputs 0 and 1, and
    // channels 2 and 3 are scratch 0 and 1 holding inputs 2 and 3, so total is 4.
    if (numInputs > usedOutputs) {
        for (int c = 0; c < usedOutputs; ++c) {
            channels_[static_cast<std::size_t>(total++)] = outputs[c];
            copyChannel(inputs[c], outputs[c], numSamples);
        }
        for (int c = usedOutputs; c < numInputs; ++c) {
            float* scratch = tempBuffer_.getWritePointer(c - usedOutputs);
            std::copy(inputs[c], inputs[c] + numSamples, scratch);
            channels_[static_cast<std::size_t>(total++)] = scratch;
        }
    } else {
        for (int c = 0; c < usedOutputs; ++c) {
            if (c < numInputs)
                copyChannel(inputs[c], outputs[c], numSamples);
            else
                std::fill(outputs[c], outputs[c] + numSamples, 0.0f);
            channels_[static_cast<std::size_t>(total++)] = outputs[c];
        }
    }
    clearOutputs(outputs + usedOutputs, numOutputs - usedOutputs, numSamples);

    // Refers to the listed channels without copying, so what the processor writes lands directly
    // in the outputs.
    juce::AudioBuffer<float> buffer(channels_.data(), total, numSamples);
    // Held across the check and the block, so the processor cannot become suspended in between.
    const juce::ScopedLock callbackLock(processor_->getCallbackLock());
    if (processor_->isSuspended())
        clearOutputs(outputs, usedOutputs, numSamples);
    else
        processor_->processBlock(buffer, incomingMidi_);
}

void CustomAudioProcessorPlayer::renderAlone(juce::AudioProcessor& node, juce::AudioBuffer<float>& buffer,
                                             juce::MidiBuffer& midi) noexcept
{
    // Waits instead of trying; a studio render arriving while this is held fails its own try and
    // outputs silence.
    const juce::SpinLock::ScopedLockType lock(lock_);
    renderer_ = Renderer::Bounce;
    node.processBlock(buffer, midi);
}

} // namespace Vorn::DAW::Nodes

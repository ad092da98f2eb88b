#pragma once
// Plays one processor (the engine's graph) from an audio callback, as JUCE's processor
// player does, with one entry of the studio's own: prepareToPlay, which configures it as a
// device starting would, so the engine can run the graph at the rates and block sizes the
// application chooses.
//
// render runs on the render thread (or the bounce thread). It never waits: while the main
// thread swaps or prepares the processor it outputs silence for that block.

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <vector>

namespace Vorn::DAW::Nodes {

class CustomAudioProcessorPlayer : public juce::AudioIODeviceCallback, public juce::MidiInputCallback {
public:
    CustomAudioProcessorPlayer();
    ~CustomAudioProcessorPlayer() override;

    // Not owned. Prepared with the current settings when they are known.
    void setProcessor(juce::AudioProcessor* processor);
    juce::AudioProcessor* getCurrentProcessor() const { return processor_; }

    void prepareToPlay(double sampleRate, int blockSize, int numInputs, int numOutputs);

    // One block: the inputs are copied into the outputs (extra inputs into scratch channels
    // after them), the rest of the outputs are cleared, and the processor renders in place.
    // A block longer than the prepared size, or one that arrives while the processor is
    // being changed, is silent.
    void render(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int numSamples);

    void audioDeviceIOCallbackWithContext(const float* const* inputs, int numInputs, float* const* outputs,
                                          int numOutputs, int numSamples,
                                          const juce::AudioIODeviceCallbackContext&) override
    {
        render(inputs, numInputs, outputs, numOutputs, numSamples);
    }
    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;
    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message) override;

    double getSampleRate() const { return sampleRate_; }
    int getBlockSize() const { return blockSize_; }

private:
    static void clearOutputs(float* const* outputs, int numOutputs, int numSamples);
    static void copyChannel(const float* input, float* output, int numSamples);

    juce::AudioProcessor* processor_ = nullptr;
    juce::SpinLock lock_;
    double sampleRate_ = 0.0;
    int blockSize_ = 0;
    bool prepared_ = false;
    int numInputs_ = 0;
    int numOutputs_ = 0;
    std::vector<float*> channels_;
    juce::AudioBuffer<float> tempBuffer_{1, 1};
    juce::MidiBuffer incomingMidi_;
    juce::MidiMessageCollector midiCollector_;
    // Set once a message has reached the collector.
    std::atomic<bool> midiArrived_{false};
};

} // namespace Vorn::DAW::Nodes

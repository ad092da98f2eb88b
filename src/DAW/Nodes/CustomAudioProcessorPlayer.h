#pragma once
// Plays one processor (the engine's graph) from an audio callback, as JUCE's processor
// player does, with one entry of the studio's own: prepareToPlay, which configures it as a
// device starting would, so the engine can run the graph at the rates and block sizes the
// application chooses.
//
// render runs on the render thread (or the bounce thread). It never waits: while the main
// thread swaps or prepares the processor it outputs silence for that block. Each render
// says whom it is for, and the nodes it runs ask renderer(): the studio's block on the
// render thread, whose caller holds the chain lock, or the bounce thread, which does not.
// One render runs at a time, under the player's lock, so the answer is the caller's own.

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

    enum class Renderer { Studio, Bounce };

    // One block: the inputs are copied into the outputs (extra inputs into scratch channels
    // after them), the rest of the outputs are cleared, and the processor renders in place.
    // A block longer than the prepared size, or one that arrives while the processor is
    // being changed, is silent.
    void render(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int numSamples,
                Renderer renderer = Renderer::Studio) noexcept;
    // The bounce thread: one node alone, in place (a fast bounce of one track). It waits for
    // a render of the graph under way, so no block of the bounce is dropped.
    void renderAlone(juce::AudioProcessor& node, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) noexcept;
    // On the thread inside render or renderAlone: whom the block is for.
    Renderer renderer() const noexcept { return renderer_; }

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
    // Written and read only by the thread holding lock_.
    Renderer renderer_ = Renderer::Studio;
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

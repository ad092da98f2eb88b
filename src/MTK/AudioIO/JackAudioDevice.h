#pragma once
// A JACK server as a JUCE audio device, on the program's one JACK session: its ports (in_1,
// in_2, out_1, out_2) sit on the same client as the MIDI input port, so each cycle wakes one
// thread of ours. It behaves as JUCE's own JACK device does where the live device relies on
// it: the "devices" are the other clients, opening connects the ports to the chosen clients'
// ports in order, only connected ports are handed to the callback (packed, in port order),
// the rate and buffer are the server's, and a server that goes away stops the callback with
// the rate answering 0.

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <memory>

#include "Platform/Jack/JackSession.h"

class JackAudioDeviceType final : public juce::AudioIODeviceType {
public:
    // The client's name on the server, as JUCE's JACK device names its own.
    static constexpr const char* kClientName = "Tonewell";

    JackAudioDeviceType();
    void scanForDevices() override;
    juce::StringArray getDeviceNames(bool wantInputNames) const override;
    int getDefaultDeviceIndex(bool) const override { return 0; }
    int getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice(const juce::String& outputDeviceName,
                                      const juce::String& inputDeviceName) override;

private:
    std::shared_ptr<Platform::Jack::JackSession> session_;
    juce::StringArray inputNames_, outputNames_;
};

class JackAudioDevice final : public juce::AudioIODevice, private Platform::Jack::JackSession::Part {
public:
    static constexpr int kChannels = 2;

    JackAudioDevice(std::shared_ptr<Platform::Jack::JackSession> session, const juce::String& inputName,
                    const juce::String& outputName);
    ~JackAudioDevice() override;

    juce::StringArray getOutputChannelNames() override;
    juce::StringArray getInputChannelNames() override;
    juce::Array<double> getAvailableSampleRates() override;
    juce::Array<int> getAvailableBufferSizes() override;
    int getDefaultBufferSize() override { return getCurrentBufferSizeSamples(); }
    juce::String open(const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels, double,
                      int) override;
    void close() override;
    bool isOpen() override { return open_.load(); }
    void start(juce::AudioIODeviceCallback* callback) override;
    void stop() override;
    bool isPlaying() override { return callback_.load() != nullptr; }
    juce::String getLastError() override { return lastError_; }
    int getCurrentBufferSizeSamples() override;
    double getCurrentSampleRate() override;
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override;
    juce::BigInteger getActiveInputChannels() const override;
    int getOutputLatencyInSamples() override;
    int getInputLatencyInSamples() override;

    const juce::String inputName, outputName;

private:
    void Cycle(jack_nframes_t frames) noexcept override;
    void GraphChanged() override;
    void ServerGone() override;
    bool Alive() const noexcept { return session_ && !session_->Gone(); }
    // Takes the callback out; returns once no cycle is inside it.
    juce::AudioIODeviceCallback* TakeCallback();
    void UpdateActivePorts();

    std::shared_ptr<Platform::Jack::JackSession> session_;
    std::array<jack_port_t*, kChannels> inPorts_{}, outPorts_{};
    std::atomic<bool> open_{false};
    bool attached_ = false; // main thread
    juce::String lastError_;
    std::atomic<juce::AudioIODeviceCallback*> callback_{nullptr};
    std::atomic<int> calling_{0};
    // Which ports are connected, one bit each, as the process thread reads them.
    std::atomic<unsigned> activeIn_{0}, activeOut_{0};
    std::array<float*, kChannels> inChans_{}, outChans_{};
};

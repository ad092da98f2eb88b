#pragma once
// The sound card, opened directly on a device type (a JACK server through the program's one
// JACK client, or JUCE's ALSA device),
// at whatever rate the hardware runs (converted to and from 44,100 Hz when it is another).
// This object is the device's only callback: JUCE's device manager, which would mix
// callbacks, meter levels and time each block, is left out of the audio thread.
// A device that cannot be opened, or that goes away while playing (a JACK server that
// stops, a USB card pulled out), is reported as "NoAudioRouteDetected" on the message thread.
// One that went away while playing is tried again every 2 s with the same type, devices
// and channels, and plays on when it is back (its route is reported again).

#include <atomic>
#include <memory>

#include <juce_audio_devices/juce_audio_devices.h>

#include "MTK/AudioIO/AudioIO.h"
#include "MTK/Nxux/NXTimer.h"
#include "Platform/RunLoop/MainThreadWake.h"

class LiveAudioIO : public AudioIO, private juce::AudioIODeviceCallback {
public:
    LiveAudioIO(int inputs, int outputs, const AudioIOConfig& config);
    ~LiveAudioIO() override;

protected:
    bool OpenDevice(std::string& error) override;
    bool DeviceIsOpen() override;
    void RequestBufferFrames(int frames) override;
    int DeviceBufferFrames() override;
    int DeviceRate() override;
    int DeviceInputChannels() override;
    int DeviceInputLatency() override;
    int DeviceOutputLatency() override;
    bool StartDevice(std::string& error) override;
    void StopDevice() override;
    void RenderFaultRaised() noexcept override;

private:
    void audioDeviceIOCallbackWithContext(const float* const* inputs, int numInputs, float* const* outputs,
                                          int numOutputs, int frames,
                                          const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;
    void audioDeviceError(const juce::String& message) override;

    juce::AudioIODevice* Device() const { return device_.get(); }
    juce::String ChooseDeviceType();
    // Opens the device at the buffer asked for (or the nearest it offers); "" or the failure.
    juce::String OpenAt(int bufferFrames);
    void CloseDevice();
    void ReportLossLater(const std::string& reason);
    // The device went away while playing: says so and tries again every 2 s.
    void StartReconnecting();
    void TryReconnect();
    std::string DeviceDescription() const;

    std::unique_ptr<juce::AudioIODeviceType> type_;
    std::unique_ptr<juce::AudioIODevice> device_;
    juce::BigInteger inputChannels_, outputChannels_;
    bool registered_ = false;
    // Set while this object itself stops or reconfigures the device, so that the stop
    // JUCE reports then is not taken for a lost device.
    std::atomic<int> ownChanges_{0};
    std::atomic<bool> lossReported_{false};
    bool prepared_ = false;
    // The type that last opened: a returning device is looked for there, not wherever
    // the automatic choice would now point.
    juce::String openedType_;
    // A fault the render thread raises is serviced as soon as it wakes the message thread.
    Platform::MainThreadWake faultWake_;
    NXTimer reconnect_;

    JUCE_DECLARE_WEAK_REFERENCEABLE(LiveAudioIO)
    juce::WeakReference<LiveAudioIO> self_;
};

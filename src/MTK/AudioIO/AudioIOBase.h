#pragma once
// The system's audio device. One object is created at start-up with one input and two
// output channels; its delegate (the engine bridge) renders every block. Three kinds stand
// behind Create: the live sound card, the offline WAV-to-WAV device and the null device
// that tests drive by hand.
//
// Every operation is called on the message thread. The system runs at 44,100 Hz with
// blocks that are multiples of 4 frames up to 4,096; a device at another rate or with
// other block lengths is converted and re-blocked before the delegate sees it.

#include <atomic>
#include <memory>
#include <string>

#include "MTK/AudioIO/AudioIOBaseDelegate.h"
#include "MTK/AudioIO/AudioIOConfig.h"

class AudioIOBase {
public:
    // The live device with the default configuration.
    static std::unique_ptr<AudioIOBase> Create(int inputs, int outputs);
    static std::unique_ptr<AudioIOBase> Create(int inputs, int outputs, const AudioIOConfig& config);

    virtual ~AudioIOBase() = default;

    // The delegate is not owned; it must outlive the device or be cleared first.
    virtual void setDelegate(AudioIOBaseDelegate* d) { delegate.store(d, std::memory_order_release); }
    virtual void SetSampleRate(float rate) = 0;
    virtual int GetSampleRate() = 0;
    virtual void SetBufferFrames(int frames) = 0;
    virtual int GetBufferFrames() = 0;
    virtual int GetMaxBufferFrames() = 0;
    // True only when this call started the device; false when it was running already or
    // could not be opened or started (the log and GetLastError say why).
    virtual bool Play() = 0;
    virtual bool Stop() = 0;
    virtual bool CanStop() = 0;
    virtual bool IsRunning() = 0;
    virtual void Unmute() = 0;
    virtual void SetAudioActiveInBackground(bool active) = 0;
    virtual void GetInputRoute(std::string& route) = 0;
    virtual void GetOutputRoute(std::string& route) = 0;
    virtual int GetNumInputChannels() = 0;
    virtual int GetNumOutputChannels() { return 0; }
    virtual void SetPreferredInputChannel(int channel) = 0;
    virtual void SetInterAppAudioDescriptions(void* descriptions, int count) = 0;
    virtual bool IsInterAppConnected() = 0;
    virtual bool CanRecord() = 0;
    virtual bool IsHostPlaying() = 0;
    virtual bool IsHostRecording() = 0;
    // Events: 1 toggle play/pause, 2 toggle record, 3 rewind.
    virtual int SendStateToRemoteHost(int event) = 0;
    virtual void* GetAudioUnitIcon() = 0;
    virtual std::string GetPlayTimeString() = 0;
    virtual int GotoHost() = 0;
    virtual float GetHostTempo() = 0;
    // adaptor: an AudiobusIOBase, not owned.
    virtual void SetAudiobusIO(void* adaptor) = 0;
    virtual bool IsAudiobusConnected() = 0;
    virtual void* GetAudioUnit() = 0;
    // Rate of the hardware side (the sound card's own rate).
    virtual float GetStreamFormatSampleRate() = 0;
    // The render's share of the block's time, and the highest share seen. Measured only
    // while someone reads them: a read after none for a few seconds waits for one measured
    // block (at most a few tens of milliseconds) so that it is fresh.
    virtual float GetCPULoad() const = 0;
    virtual float GetMaxCPULoad() const = 0;
    virtual std::string GetSystemInformations() = 0;

    // Latency of the way in and the way out, in 44,100 Hz frames: the hardware's own plus
    // what re-blocking and rate conversion add.
    virtual int GetInputLatencyFrames() = 0;
    virtual int GetOutputLatencyFrames() = 0;
    // Why the last open or start failed; empty when it did not.
    virtual std::string GetLastError() = 0;

protected:
    std::atomic<AudioIOBaseDelegate*> delegate{nullptr};
};

#pragma once
// An audio device with pretend hardware: nothing calls it by itself; a test hands it each
// hardware block with RenderBlock, as a sound card's callback would, and can make the
// hardware grant another buffer, run at another rate, disappear or come back.

#include "MTK/AudioIO/AudioIO.h"

class NullAudioIO : public AudioIO {
public:
    NullAudioIO(int inputs, int outputs, const AudioIOConfig& config);
    ~NullAudioIO() override;

    // One hardware callback (any length); silent output while the device is stopped.
    void RenderBlock(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                     int frames) noexcept;
    // The hardware disappears (reported as a lost device) or comes back (found at the next Play).
    void SetHardwarePresent(bool present);

protected:
    bool OpenDevice(std::string& error) override;
    bool DeviceIsOpen() override;
    void RequestBufferFrames(int frames) override;
    int DeviceBufferFrames() override;
    int DeviceRate() override;
    int DeviceInputChannels() override;
    bool StartDevice(std::string& error) override;
    void StopDevice() override;

private:
    bool present_ = true;
    bool open_ = false;
    int grantedFrames_ = 0;
};

/*
 * Stands in for a sound card: the caller of RenderBlock supplies the clock, and the configuration
 * supplies rate, buffer and channels. Blocks reach RenderDevice while running_ is set.
 */
#include "MTK/AudioIO/NullAudioIO.h"

#include <cstring>

NullAudioIO::NullAudioIO(int inputs, int outputs, const AudioIOConfig& config) : AudioIO(inputs, outputs, config)
{
    Initialize();
}

NullAudioIO::~NullAudioIO() { Stop(); }

void NullAudioIO::RenderBlock(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                              int frames) noexcept
{
    if (!running_.load(std::memory_order_acquire)) {
        for (int c = 0; c < numOutputs; ++c)
            std::memset(outputs[c], 0, sizeof(float) * static_cast<size_t>(frames));
        return;
    }
    RenderDevice(inputs, numInputs, outputs, numOutputs, frames);
}

void NullAudioIO::SetHardwarePresent(bool present)
{
    present_ = present;
    // An open device alone reports a loss, so a second call with false does nothing.
    if (!present && open_) {
        open_ = false;
        DeviceLost("the hardware disappeared");
    }
}

bool NullAudioIO::OpenDevice(std::string& error)
{
    if (!present_) {
        error = "no hardware present";
        return false;
    }
    open_ = true;
    RequestBufferFrames(config_.bufferFrames);
    return true;
}

bool NullAudioIO::DeviceIsOpen() { return open_; }

void NullAudioIO::RequestBufferFrames(int frames)
{
    // A configured grant above 0 overrides the request: 512 configured and 256 asked gives 512;
    // with 0 configured, 256 is granted.
    grantedFrames_ = config_.null.grantedBufferFrames > 0 ? config_.null.grantedBufferFrames : frames;
}

int NullAudioIO::DeviceBufferFrames() { return grantedFrames_; }
int NullAudioIO::DeviceRate() { return config_.null.deviceRate; }
int NullAudioIO::DeviceInputChannels() { return open_ ? config_.null.inputChannels : 0; }

bool NullAudioIO::StartDevice(std::string& error)
{
    if (!open_) {
        error = "no hardware present";
        return false;
    }
    if (!PrepareRender(DeviceRate(), grantedFrames_)) {
        error = "the hardware rate cannot be converted";
        return false;
    }
    return true;
}

// Nothing to stop, as no thread or callback is started here; RenderBlock goes silent once running_
// is false.
void NullAudioIO::StopDevice() {}

/*
 * Records the ports asked for and links this adaptor with the audio device, whose playback then
 * follows the connection state.
 */
#include "MTK/InterAppAudio/AudiobusIO.h"

#include <cstring>

#include "MTK/AudioIO/AudioIOBase.h"

void AudiobusIO::addFilterPort(AudioComponentDescription description)
{
    filterPort_ = true;
    filterDescription_ = description;
}

void AudiobusIO::addSenderPort(AudioComponentDescription description, bool live)
{
    senderPort_ = true;
    senderDescription_ = description;
    senderLive_ = live;
}

void AudiobusIO::fillBufferFromReceiverPort(AudioBufferList* list, unsigned long, const AudioTimeStamp*)
{
    if (!list)
        return;
    // Clears at most two buffers, each over its own byte size, and skips those without data.
    for (uint32_t b = 0; b < list->numberBuffers && b < 2; ++b)
        if (list->buffers[b].data)
            std::memset(list->buffers[b].data, 0, list->buffers[b].dataByteSize);
}

void AudiobusIO::setAudioIO(void* device)
{
    audioIO_ = device;
    // The void pointer must have been made from an AudioIOBase pointer, because this cast adjusts
    // and checks nothing.
    if (device)
        static_cast<AudioIOBase*>(device)->SetAudiobusIO(static_cast<AudiobusIOBase*>(this));
}

void AudiobusIO::ConnectionsChanged()
{
    auto* device = static_cast<AudioIOBase*>(audioIO_);
    if (!device)
        return;
    if (audiobusConnected())
        device->Play();
    else if (device->CanStop())
        device->Stop();
}

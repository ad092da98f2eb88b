#pragma once
// The adaptor between the audio device and an inter-app audio routing host: a sender, a
// filter and a receiver port, and the host's playback, record and rewind triggers.
// receiverPortConnected and fillBufferFromReceiverPort are called on the render thread;
// everything else on the message thread.

#include "MTK/AudioIO/AudioPlatformTypes.h"

class AudiobusIOBase {
public:
    virtual ~AudiobusIOBase() = default;
    virtual void addReceiverPort() = 0;
    virtual void addFilterPort(AudioComponentDescription description) = 0;
    virtual void addSenderPort(AudioComponentDescription description, bool live) = 0;
    virtual void setupStreamFormat(AudioStreamBasicDescription& format) = 0;
    virtual bool receiverPortConnected() = 0;
    virtual bool filterPortConnected() = 0;
    virtual bool senderPortConnected() = 0;
    virtual bool audiobusConnected() = 0;
    virtual void addPlaybackTrigger(void* trigger) = 0;
    virtual void addRecordTrigger(void* trigger) = 0;
    virtual void addRewindTrigger(void* trigger) = 0;
    virtual void* getPlaybackTrigger() = 0;
    virtual void* getRecordTrigger() = 0;
    virtual void* getRewindTrigger() = 0;
    virtual void fillBufferFromReceiverPort(AudioBufferList* list, unsigned long frames,
                                            const AudioTimeStamp* timeStamp) = 0;
    // device: an AudioIOBase, not owned.
    virtual void setAudioIO(void* device) = 0;
};

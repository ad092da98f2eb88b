#pragma once
// The routing-host adaptor. No routing host exists on Linux: ports are created and kept,
// triggers are stored and returned, but nothing ever connects, so the device keeps its
// hardware input and the receiver port delivers silence if asked.

#include <string>

#include "MTK/InterAppAudio/AudiobusIOBase.h"

class AudiobusIO : public AudiobusIOBase {
public:
    explicit AudiobusIO(std::string apiKey) : apiKey_(std::move(apiKey)) {}

    void addReceiverPort() override { receiverPort_ = true; }
    void addFilterPort(AudioComponentDescription description) override;
    void addSenderPort(AudioComponentDescription description, bool live) override;
    void setupStreamFormat(AudioStreamBasicDescription& format) override { clientFormat_ = format; }
    bool receiverPortConnected() override { return false; }
    bool filterPortConnected() override { return false; }
    bool senderPortConnected() override { return false; }
    bool audiobusConnected() override { return false; }
    void addPlaybackTrigger(void* trigger) override { playbackTrigger_ = trigger; }
    void addRecordTrigger(void* trigger) override { recordTrigger_ = trigger; }
    void addRewindTrigger(void* trigger) override { rewindTrigger_ = trigger; }
    void* getPlaybackTrigger() override { return playbackTrigger_; }
    void* getRecordTrigger() override { return recordTrigger_; }
    void* getRewindTrigger() override { return rewindTrigger_; }
    void fillBufferFromReceiverPort(AudioBufferList* list, unsigned long frames,
                                    const AudioTimeStamp* timeStamp) override;
    void setAudioIO(void* device) override;

    // The routing host's connections changed (never, on Linux): a connection plays the
    // device; none left stops it only when the device may stop (in the background without
    // background audio).
    void ConnectionsChanged();

    bool HasReceiverPort() const { return receiverPort_; }
    bool HasFilterPort() const { return filterPort_; }
    bool HasSenderPort() const { return senderPort_; }
    const AudioStreamBasicDescription& ClientFormat() const { return clientFormat_; }

private:
    std::string apiKey_;
    bool receiverPort_ = false, filterPort_ = false, senderPort_ = false, senderLive_ = false;
    AudioComponentDescription filterDescription_, senderDescription_;
    void* playbackTrigger_ = nullptr;
    void* recordTrigger_ = nullptr;
    void* rewindTrigger_ = nullptr;
    AudioStreamBasicDescription clientFormat_;
    void* audioIO_ = nullptr;
};

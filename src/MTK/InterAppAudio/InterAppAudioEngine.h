#pragma once
// The inter-app node's transport engine: a thin layer over the audio device that answers
// the host transport questions and sends the transport commands. No inter-app host exists
// on Linux, so the device gives the "no host" answers: not connected, tempo -1, time "00:00".

#include <functional>

#include "MTK/InterAppAudio/CAUITransportEngine.h"

class AudioIOBase;

class InterAppAudioEngine : public CAUITransportEngine {
public:
    InterAppAudioEngine() = default;
    explicit InterAppAudioEngine(AudioIOBase* device) : mpAudioIO(device) {}

    // Called after every transport command, where the platform posts
    // kTransportStateChangedNotificiation with the engine as its object.
    void SetTransportStateChanged(std::function<void(InterAppAudioEngine*)> post) { post_ = std::move(post); }

    bool canPlay() override;
    bool canRewind() override;
    bool canRecord() override;
    bool isHostPlaying() override;
    bool isHostRecording() override;
    bool isHostConnected() override;
    bool isConnected() override;
    void togglePlay() override;
    void toggleRecord() override;
    void rewind() override;
    void* getAudioUnitIcon() override;
    std::string getPlayTimeString() override;
    int gotoHost() override;
    float getHostTempo();

private:
    void Send(int event);

    AudioIOBase* mpAudioIO = nullptr;
    std::function<void(InterAppAudioEngine*)> post_;
};

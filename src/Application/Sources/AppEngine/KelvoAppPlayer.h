#pragma once
// The interface side of the song player: owns one song player chain, keeps the user's
// settings for it, hands the chain to the DSP engine while it plays and runs the 0.1 s
// idle tick that feeds the chain's streamer from the main thread. The file player mixes
// its song into the output after the rig; the demo player (KelvoAppDemoPlayer) replaces
// the instrument ahead of the rig, so a demo is heard through the current amp.
//
// Main thread only. A chain the render thread may still be using is deleted only once the
// block in progress has finished.

#include "Application/Sources/Contracts/ISongPlayer.h"
#include "Application/Sources/Player/sxiOnePlayer.h"
#include "Platform/RunLoop/Timer.h"

#include <memory>

class DspEngine;

class KelvoAppPlayer : public ISongPlayer {
public:
    static constexpr double kIdleSeconds = 0.1;

    explicit KelvoAppPlayer(DspEngine* dsp);
    KelvoAppPlayer(const KelvoAppPlayer&) = delete;
    KelvoAppPlayer& operator=(const KelvoAppPlayer&) = delete;
    virtual ~KelvoAppPlayer();

    DspEngine* dsp() const { return dspEngine_; }
    void setDelegate(KelvoAppPlayerDelegate* delegate) override { delegate_ = delegate; }
    KelvoAppPlayerDelegate* delegate() const override { return delegate_; }

    // Replaces the song (null: none). Play stops first; false leaves no song at all.
    bool load(const char* path) override;
    // Whether a song player chain accepts the file; changes nothing here.
    static bool isPlayable(const char* path);
    bool hasSong() const override { return thePlayer_ != nullptr; }

    void setPlay(bool play) override;
    bool play() const override { return play_; }
    void setLoop(bool loop) override;
    bool loop() const override { return loop_; }
    // Markers are applied at the next change of loop or of a set flag.
    void setMarkerA(float marker) override { markerA_ = marker; }
    void setMarkerB(float marker) override { markerB_ = marker; }
    float markerA() const override { return markerA_; }
    float markerB() const override { return markerB_; }
    void setMarkerAset(bool set) override;
    void setMarkerBset(bool set) override;
    bool markerAset() const override { return markerAset_; }
    bool markerBset() const override { return markerBset_; }
    void setVolume(float volume) override;
    float volume() const override { return volume_; }
    void setTimeRatio(float ratio) override;
    float timeRatio() const override { return timeRatio_; }
    void setPitchRatio(float ratio) override;
    float pitchRatio() const override { return pitchRatio_; }
    void setVoiceCancelActive(bool on) override;
    bool voiceCancelActive() const override { return voiceCancelActive_; }
    void setPosition(float position) override;
    // The position as of the last idle tick (or set).
    float position() const override { return position_; }
    // Takes effect at the next hand-over to the engine.
    void setIsDemoPlayer(bool demo) override { isDemoPlayer_ = demo; }
    bool isDemoPlayer() const override { return isDemoPlayer_; }
    float secondsDuration() const override { return secondsDuration_; }
    int channels() const override { return channels_; }

private:
    void idlePlayer();
    void checkMarkersSet();
    void assignPlayer();
    // Deletes a chain the engine no longer holds, once the render block has left it.
    void deleteChain(std::unique_ptr<sxi::OnePlayer> chain);

    KelvoAppPlayerDelegate* delegate_ = nullptr;
    float markerA_ = 0.0f, markerB_ = 0.0f;
    bool markerAset_ = false, markerBset_ = false;
    float volume_ = 0.5f;
    float position_ = 0.0f;
    bool play_ = false;
    bool loop_ = false;
    float secondsDuration_ = 0.0f;
    bool isDemoPlayer_ = false;
    bool handedAsDemo_ = false; // the engine slot of the last hand-over
    DspEngine* dspEngine_;
    Platform::Timer idleTimer_;
    std::unique_ptr<sxi::OnePlayer> thePlayer_;
    bool voiceCancelActive_ = false;
    float timeRatio_ = 1.0f;
    float pitchRatio_ = 1.0f;
    int channels_ = 0;
};

class KelvoAppDemoPlayer : public KelvoAppPlayer {
public:
    explicit KelvoAppDemoPlayer(DspEngine* dsp) : KelvoAppPlayer(dsp) { setIsDemoPlayer(true); }
};

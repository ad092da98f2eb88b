#pragma once
// The song player the song panel is drawn over when a layout is rendered on its own: it has
// no song, and every control's setting reads back as the panel's starting position.

#include "Application/Sources/Contracts/ISongPlayer.h"

namespace LayoutView {

class SilentSongPlayer final : public ISongPlayer {
public:
    void setDelegate(KelvoAppPlayerDelegate* delegate) override { delegate_ = delegate; }
    KelvoAppPlayerDelegate* delegate() const override { return delegate_; }
    bool load(const char*) override { return false; }
    bool hasSong() const override { return false; }
    void setPlay(bool) override {}
    bool play() const override { return false; }
    void setLoop(bool) override {}
    bool loop() const override { return false; }
    void setMarkerA(float) override {}
    void setMarkerB(float) override {}
    float markerA() const override { return 0; }
    float markerB() const override { return 1; }
    void setMarkerAset(bool) override {}
    void setMarkerBset(bool) override {}
    bool markerAset() const override { return false; }
    bool markerBset() const override { return false; }
    void setVolume(float) override {}
    float volume() const override { return 0.8f; }
    void setTimeRatio(float) override {}
    float timeRatio() const override { return 1; }
    void setPitchRatio(float) override {}
    float pitchRatio() const override { return 1; }
    void setVoiceCancelActive(bool) override {}
    bool voiceCancelActive() const override { return false; }
    void setPosition(float) override {}
    float position() const override { return 0; }
    float secondsDuration() const override { return 0; }
    int channels() const override { return 2; }
    void setIsDemoPlayer(bool) override {}
    bool isDemoPlayer() const override { return false; }

private:
    KelvoAppPlayerDelegate* delegate_ = nullptr;
};

} // namespace LayoutView

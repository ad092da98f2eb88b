#pragma once
// The metronome's blinking picture, kept in step with the beat. Shown, it looks every 40 ms
// whether the play head is within 40 ms of a beat and, when the blink has another length than
// the beat, restarts it there at the beat's length; hidden, it stops. The recorder and the
// studio's transport bar each show one. Main thread only.

#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/ImageView.h"

#include <cstdint>
#include <functional>
#include <memory>

class UXVisualMetronome {
public:
    static constexpr double kSyncSeconds = 0.04;
    // 40 ms at 44.1 kHz: the play head's distance from a beat within which a blink restarts.
    static constexpr uint64_t kSyncWindowFrames = 1763;

    using Bpm = std::function<float()>;
    using FrameCounter = std::function<uint64_t()>;
    UXVisualMetronome(Bpm bpm, FrameCounter frames);

    // The picture of a newly loaded view: it blinks between the idiom's two images, hidden
    // until shown. Held weakly: the view's owner lets it go.
    void attach(const std::shared_ptr<Platform::UI::ImageView>& image, bool tablet);

    void show(bool on);
    void restart();
    void sync();
    bool isAnimating() const;
    bool isSyncing() const { return timer_.isRunning(); }

private:
    Bpm bpm_;
    FrameCounter frames_;
    std::weak_ptr<Platform::UI::ImageView> image_;
    Platform::Timer timer_;
};

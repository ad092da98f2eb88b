#pragma once
// The studio's one converter between the three coordinates of the timeline: samples (the
// engine's transport, clips and locators), points in the zoomed tracks area and beats. It
// also holds the studio's tempo, the length the timeline shows, the loop locators as the
// screens see them, the snap rule and the two interface flags kept in the user defaults.
// It draws nothing and knows no project: its callers store what it holds. A bar is always
// four beats. Main thread only.
//
// The content width W is the content width of the tracks scroll view; without one (or
// while it is 0) every conversion that needs it gives 0.

#include "Application/Sources/Contracts/TimelineTempoSink.h"

#include <memory>

namespace Platform::UI {
class ScrollView;
}

// Told of the manager's tempo and loop changes.
class TimeLineManagerDelegate {
public:
    virtual ~TimeLineManagerDelegate() = default;
    virtual void bpmChanged() = 0;
    virtual void loopChanged() = 0;
};

class TimeLineManager final : public TimelineTempoSink {
public:
    static constexpr const char* kGridOnKey = "dawGridOn";
    static constexpr const char* kNavigatorHiddenKey = "dawNavigatorHidden";

    // The instance of the whole run, made on the first call (with an engine installed).
    static TimeLineManager& shared();

    // A manager with the start values; writes the grid flag on when the user defaults hold
    // none. The flags go through the installed engine's user defaults.
    TimeLineManager();
    TimeLineManager(const TimeLineManager&) = delete;
    TimeLineManager& operator=(const TimeLineManager&) = delete;

    float projectSampleRate() const { return sampleRate_; }
    void setProjectSampleRate(float rate) { sampleRate_ = rate; }
    // Seconds; the whole content width shows this time.
    float projectDuration() const { return duration_; }
    void setProjectDuration(float seconds) { duration_ = seconds; }

    float bpm() const { return bpm_; }
    // Keeps both locators on their beats, then tells the delegate. A tempo that is not a
    // positive finite number is ignored: nothing moves and nobody is told.
    void setBpm(float bpm) override;

    // Samples. A first locator at or after the second makes a punch region; the manager never
    // reorders them. Each setter tells the delegate, even when the value is unchanged; a
    // value that is not finite is ignored.
    float loopStart() const { return loopStart_; }
    void setLoopStart(float samples);
    float loopEnd() const { return loopEnd_; }
    void setLoopEnd(float samples);
    bool looping() const { return looping_; }
    void setLooping(bool on);

    // The user has taken the view over: playback must not scroll it.
    bool disableAutoScroll() const { return disableAutoScroll_; }
    void setDisableAutoScroll(bool on) { disableAutoScroll_ = on; }

    // Not owned; cleared when the studio releases its views.
    std::shared_ptr<Platform::UI::ScrollView> timeLineScrollView() const { return scrollView_.lock(); }
    void setTimeLineScrollView(const std::shared_ptr<Platform::UI::ScrollView>& view) { scrollView_ = view; }
    // Not owned; null tells nobody.
    TimeLineManagerDelegate* delegate() const { return delegate_; }
    void setDelegate(TimeLineManagerDelegate* delegate) { delegate_ = delegate; }

    // Conversions, unrounded.
    float getSampleByX(float x) const;
    float getXBySample(float sample) const;
    float getXByBeat(float beat) const;
    float getSampleByBeat(float beat) const;
    float getBeatBySample(float sample) const;
    // The sample on the nearest grid step while the grid is on, else the sample itself.
    float getSnappedSample(float sample) const;
    float getSnappedSampleByX(float x) const { return getSnappedSample(getSampleByX(x)); }

    // Snapping to the grid (the grid lines show either way), stored and synchronised at once.
    bool isGridActive() const;
    void setGridActive(bool on);
    // The navigator strip under the tracks.
    bool isNavigatorHidden() const;
    void setNavigatorHidden(bool hidden);

private:
    float contentWidth() const;

    float sampleRate_ = 44100.0f;
    float duration_ = 360.0f;
    float bpm_ = 120.0f;
    float loopStart_ = 0.0f;
    float loopEnd_ = 10.0f * 44100.0f;
    bool looping_ = false;
    bool disableAutoScroll_ = false;
    std::weak_ptr<Platform::UI::ScrollView> scrollView_;
    TimeLineManagerDelegate* delegate_ = nullptr;
};

#pragma once
// Turns taps on a button into a tempo. From the fourth tap of a series the tempo is the mean
// of the tempi of the last three intervals (60 / interval each), held between 55 and 240
// BPM; a tap more than 60/55 s after the one before starts a new series and keeps the tempo
// found so far. Times come from the main run loop's monotonic clock in double precision, so
// a long-running program keeps millisecond intervals and a clock adjustment breaks nothing.
// Main thread only.

#include <array>

// A moment on the main run loop's clock, in seconds.
class Instant {
public:
    // Stamps the current time.
    Instant() { Refresh(); }
    void Refresh();
    // This moment minus the other, in seconds.
    double operator-(const Instant& other) const { return mTime - other.mTime; }

private:
    double mTime = 0;
};

class TapTempo {
public:
    static constexpr float kMinBpm = 55.0f, kMaxBpm = 240.0f;

    TapTempo() = default;
    // Records one tap; true when the tempo changed.
    bool Tap();

    float CurrentBPM() const { return currentBpm_; }
    unsigned TapCount() const { return tapCount_; }
    // The tempi of the last three intervals, oldest first.
    const std::array<float, 3>& TapValues() const { return tapValues_; }

private:
    std::array<float, 3> tapValues_{};
    float currentBpm_ = 0;
    unsigned tapCount_ = 0;
    Instant lastTapUpdate_;
};

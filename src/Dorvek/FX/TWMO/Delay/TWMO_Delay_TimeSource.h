#pragma once
// Where a delay takes its time from: the milliseconds of its time knob, or a note value at
// the song tempo while it follows the tempo. The delays differ only in what they do with a
// followed tempo that is not positive, so that case is reported rather than decided here.

#include "Dorvek/TK/TK_BPM.h"

namespace Vorn::Dorvek::FX::TWMO::Delay {

class TimeSource {
public:
    void Milliseconds(float ms) noexcept { ms_ = ms; }
    void Tempo(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept
    {
        bpm_ = bpm;
        division_ = division;
        tuplet_ = tuplet;
    }
    // Returns false when the flag is unchanged.
    bool Sync(bool on) noexcept
    {
        if (on == sync_)
            return false;
        sync_ = on;
        return true;
    }

    bool Synced() const noexcept { return sync_; }
    // The time follows a tempo that gives no note length (not above 0, or NaN).
    bool WithoutTempo() const noexcept { return sync_ && !(bpm_ > 0.0f); }

    // Delay of the active source in samples, with its fraction; 0 without a tempo.
    float Samples(float fs) const noexcept
    {
        if (sync_)
            return TK::BPM::CalcDelayInSamples(bpm_, division_, tuplet_, fs);
        return ms_ * 0.001f * fs;
    }

private:
    float ms_ = 360.0f;
    float bpm_ = 120.0f;
    TK::BPM::TimeDivision division_ = TK::BPM::kEighth;
    TK::BPM::Tuplet tuplet_ = TK::BPM::kStraight;
    bool sync_ = false;
};

// A delay in samples held within lo … hi; NaN gives lo.
inline float ClampSamples(float d, float lo, float hi) noexcept { return d > lo ? (d < hi ? d : hi) : lo; }

} // namespace Vorn::Dorvek::FX::TWMO::Delay

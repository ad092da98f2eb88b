#pragma once
// Tempo divisions: a tempo, a note value and a tuplet give a delay time for tempo-synced
// delays and modulation rates. The note table of the tuners comes with this header.

#include "Dorvek/TK/TK_NoteFreq.h"

namespace Vorn::Dorvek::TK {

struct BPM {
    enum TimeDivision : int {
        kThirtySecond = 0,
        kSixteenth = 1,
        kEighth = 2,
        kQuarter = 3, // one beat
        kHalf = 4,
        kWhole = 5,
    };
    // Dotted is one and a half times as long, triplet two thirds; other values count as straight.
    enum Tuplet : int { kStraight = 0, kDotted = 1, kTriplet = 2 };

    // Seconds per note; 0 for a tempo that is not positive. Divisions outside the table are
    // held at its nearest end.
    static float CalcDelayInSeconds(float bpm, TimeDivision d, Tuplet t) noexcept;
    // fs·CalcDelayInSeconds, fractional.
    static float CalcDelayInSamples(float bpm, TimeDivision d, Tuplet t, float fs) noexcept;
};

} // namespace Vorn::Dorvek::TK

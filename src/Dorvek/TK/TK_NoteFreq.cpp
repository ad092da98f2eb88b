/*
 * Fills a table of ascending note frequencies once, then finds a frequency's neighbours by binary
 * search and scales its offset by the gap stored with the lower one.
 */
#include "Dorvek/TK/TK_NoteFreq.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::TK::NoteFreq {

namespace {
// Builds the table before main, so no audio thread ever pays for it.
const Notes& gBuiltAtStartUp = Notes::Instance();
} // namespace

const Notes& Notes::Instance()
{
    static const Notes instance;
    return instance;
}

Notes::Notes()
{
    for (int i = 0; i < kCount; ++i) {
        const int k = i - 48; // semitones from A4
        // The table starts at A, so adding 9 puts the octave step at C: i = 2 (B) gives 11 / 12 =
        // 0, i = 3 (C) gives 1.
        notes_[static_cast<size_t>(i)] = {440.0f * std::exp2(static_cast<float>(k) / 12.0f),
                                          static_cast<NoteID>(i % 12), (i + 9) / 12, 0.0f};
    }
    for (int i = 0; i + 1 < kCount; ++i)
        notes_[static_cast<size_t>(i)].distanceToNext =
            notes_[static_cast<size_t>(i) + 1].frequency - notes_[static_cast<size_t>(i)].frequency;
}

bool Notes::FrequencyToNote(float hz, NoteID& note, int& octave, float& cents) const
{
    if (!std::isfinite(hz) || hz < notes_.front().frequency || hz >= notes_.back().frequency)
        return false;
    // The range check keeps upper off both ends, so upper - 1 exists and its distanceToNext is not
    // the last note's 0.
    const auto upper =
        std::upper_bound(notes_.begin(), notes_.end(), hz, [](float f, const Note& n) { return f < n.frequency; });
    const Note& lower = *(upper - 1);
    const float c = (hz - lower.frequency) / lower.distanceToNext * 100.0f;
    if (c < 50.0f) {
        note = lower.note;
        octave = lower.octave;
        cents = c;
    } else {
        // 460 Hz lies 76.4 hundredths above A4, so it reads A♯4 at -23.6.
        note = upper->note;
        octave = upper->octave;
        cents = c - 100.0f;
    }
    return true;
}

} // namespace Vorn::Dorvek::TK::NoteFreq

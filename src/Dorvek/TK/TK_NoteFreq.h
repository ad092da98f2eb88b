#pragma once
// The 96 equal-tempered notes from A0 (27.5 Hz) to G♯8 at A4 = 440 Hz, and the lookup of
// a frequency's nearest note for the tuners. Octave numbers change at C.

#include <array>

namespace Vorn::Dorvek::TK::NoteFreq {

enum NoteID : int { A = 0, ASharp, B, C, CSharp, D, DSharp, E, F, FSharp, G, GSharp };

class Notes {
public:
    struct Note {
        float frequency;
        NoteID note;
        int octave;
        float distanceToNext; // Hz to the next higher note; 0 for the highest
    };
    static constexpr int kCount = 96;

    // Built during static initialisation, before any audio runs; read-only afterwards, so
    // safe from any thread.
    static const Notes& Instance();

    // The note nearest to hz with its deviation in hundredths of the way to the neighbour,
    // in [−50, 50). The deviation is linear in Hz, not logarithmic (441 Hz reads +3.82).
    // False, outputs untouched, below A0, at or above G♯8, and for a non-finite hz.
    bool FrequencyToNote(float hz, NoteID& note, int& octave, float& cents) const;

    const std::array<Note, kCount>& Table() const noexcept { return notes_; }

private:
    Notes();
    std::array<Note, kCount> notes_{};
};

} // namespace Vorn::Dorvek::TK::NoteFreq

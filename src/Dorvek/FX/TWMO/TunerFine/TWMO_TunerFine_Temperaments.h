#pragma once
// The historical temperaments the fine tuner can tune to: for each, the offset in cents of
// every note from its equal-tempered pitch, by semitones above the chosen root key.

namespace Vorn::Dorvek::FX::TWMO::TunerFine {

constexpr unsigned kTemperamentCount = 8; // 0 is equal temperament
constexpr unsigned kNoteCount = 12;

// Row = temperament: Equal, Pythagorean, Just Major, 1/4 Comma Mean Tone, Kirnberger III,
// Werckmeister III, Young, Kellner. Column = semitones above the root key.
extern const float gcTemperamentOffsets[kTemperamentCount][kNoteCount];

// x mod 12 in 0 ... 11 for any x, negative ones included.
constexpr int PitchClass(int x) noexcept { return ((x % 12) + 12) % 12; }

// Cents by which the temperament moves a note (0 = A ... 11 = G#) off equal temperament,
// relative to the reference column (column 0, the root itself).
float TemperamentOffsetCents(unsigned temperament, int note, int rootKey) noexcept;

// The equal-tempered note (and octave) a tuner named, with its position in cents, moved to
// the nearest note of the temperament: the boundary between two neighbours lies half-way
// between their tempered pitches. The octave follows a move between B and C.
void MoveToClosestTemperedNote(int& note, int& octave, float cents, unsigned temperament, int rootKey) noexcept;

} // namespace Vorn::Dorvek::FX::TWMO::TunerFine

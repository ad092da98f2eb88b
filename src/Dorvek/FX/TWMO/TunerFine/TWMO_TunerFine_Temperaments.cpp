/*
 * Holds the temperament table and uses it to rename a reading that lies closer to a neighbouring
 * tempered note. MoveToClosestTemperedNote gets the offsets of the two notes around the reading
 * from TemperamentOffsetCents and compares the reading with their midpoint.
 */
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Temperaments.h"

namespace Vorn::Dorvek::FX::TWMO::TunerFine {

const float gcTemperamentOffsets[kTemperamentCount][kNoteCount] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 13.7f, 3.9f, -5.9f, 7.9f, -1.9f, 11.8f, 2.0f, 15.7f, 5.9f, -3.9f, 9.8f},
    {0.0f, -29.3f, 4.0f, 15.7f, -13.6f, -1.9f, -31.2f, 2.0f, -27.3f, -15.6f, 17.6f, -11.7f},
    {0.0f, -23.7f, -6.8f, 10.3f, -13.7f, 3.2f, -20.1f, -3.4f, -27.4f, -10.4f, 7.2f, -16.8f},
    {0.0f, -9.8f, -7.8f, -5.9f, -13.7f, -1.9f, -9.7f, -3.9f, -7.8f, -11.7f, -3.9f, -11.7f},
    {0.0f, -9.8f, -6.9f, -5.9f, -8.3f, -2.0f, -11.8f, -3.5f, -7.9f, -10.3f, -4.0f, -6.4f},
    {0.0f, -9.8f, -3.8f, -5.9f, -7.6f, -1.9f, -11.9f, -1.9f, -7.8f, -5.8f, -3.9f, -9.5f},
    {0.0f, -9.8f, -5.5f, -5.9f, -10.9f, -1.9f, -11.7f, -2.7f, -7.8f, -8.2f, -3.9f, -9.0f},
};

namespace {
// The column the offsets are measured from; every row holds 0 there.
constexpr int kReferenceColumn = 0;
} // namespace

// An unknown temperament gives 0, the same as equal temperament. PitchClass wraps the difference,
// so notes below the root and neighbours of -1 or 12 are valid.
float TemperamentOffsetCents(unsigned temperament, int note, int rootKey) noexcept
{
    if (temperament >= kTemperamentCount)
        return 0.0f;
    const float* row = gcTemperamentOffsets[temperament];
    return row[PitchClass(note - rootKey)] - row[kReferenceColumn];
}

void MoveToClosestTemperedNote(int& note, int& octave, float cents, unsigned temperament, int rootKey) noexcept
{
    constexpr int kC = 3;
    // The two neighbours around the reading, and how far above the lower one it lies.
    const int lower = cents > 0.0f ? note : note - 1;
    const int upper = lower + 1;
    const float aboveLower = cents > 0.0f ? cents : cents + 100.0f;
    // Just Major rooted on C puts C# at -29.3, so the boundary above C is 50 - 14.65 = 35.35 and a
    // C read at +40 becomes C#.
    const float boundary = 50.0f + 0.5f * (TemperamentOffsetCents(temperament, lower, rootKey) +
                                           TemperamentOffsetCents(temperament, upper, rootKey));
    const int chosen = aboveLower >= boundary ? upper : lower;
    // The comparisons need the unwrapped choice and the old note, so note is wrapped and
    // overwritten last.
    if (chosen > note && PitchClass(chosen) == kC)
        ++octave;
    else if (chosen < note && PitchClass(note) == kC)
        --octave;
    note = PitchClass(chosen);
}

} // namespace Vorn::Dorvek::FX::TWMO::TunerFine

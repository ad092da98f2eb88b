/*
 * Checks two conversions: tempo and note value to a delay time, and frequency to the nearest note
 * with its octave and offset in cents. Both are driven by tables of worked cases, followed by
 * inputs outside the valid range. The two treat such input differently: the delay functions return
 * 0 for an unusable tempo and clamp an unknown division, while the note lookup returns false and
 * leaves its outputs alone.
 */
#include "Dorvek/TK/TK_BPM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Vorn::Dorvek::TK;

namespace {

// Takes plain ints so that the cases can also pass values with no enumerator, such as tuplet 7 or
// division -1.
float Seconds(float bpm, int division, int tuplet)
{
    return BPM::CalcDelayInSeconds(bpm, static_cast<BPM::TimeDivision>(division), static_cast<BPM::Tuplet>(tuplet));
}

} // namespace

TEST(TKBPM, NoteValuesAndTupletsGiveTheirDelayTimes)
{
    struct Case {
        float bpm;
        int division;
        int tuplet;
        float seconds;
    };
    // Division 3 is one beat, 60 / bpm seconds, and each step up doubles it. Tuplet 1 multiplies
    // by 3/2 and tuplet 2 by 2/3: 60 / 90 · 2/3 = 40 / 90.
    const Case cases[] = {
        {120.0f, 3, 0, 0.5f},         {120.0f, 2, 1, 0.375f},  {120.0f, 1, 2, 1.0f / 12.0f},
        {120.0f, 5, 0, 2.0f},         {120.0f, 0, 0, 0.0625f}, {60.0f, 4, 0, 2.0f},
        {90.0f, 3, 2, 40.0f / 90.0f}, {120.0f, 3, 7, 0.5f}, // an unknown tuplet counts as straight
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Seconds(c.bpm, c.division, c.tuplet), c.seconds)
            << c.bpm << " " << c.division << " " << c.tuplet;
    EXPECT_FLOAT_EQ(BPM::CalcDelayInSamples(120.0f, BPM::kEighth, BPM::kDotted, 44100.0f), 16537.5f);
}

TEST(TKBPM, NoTempoGivesNoDelayAndUnknownDivisionsStayInTheTable)
{
    // NaN needs its own case because it compares false with everything, so a test like bpm <= 0
    // would let it through.
    for (float bpm : {0.0f, -120.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(Seconds(bpm, 3, 0), 0.0f) << bpm;
        EXPECT_EQ(BPM::CalcDelayInSamples(bpm, BPM::kQuarter, BPM::kStraight, 44100.0f), 0.0f);
    }
    EXPECT_FLOAT_EQ(Seconds(120.0f, 9, 0), Seconds(120.0f, 5, 0));
    EXPECT_FLOAT_EQ(Seconds(120.0f, -1, 0), Seconds(120.0f, 0, 0));
}

TEST(TKNoteFreq, FindsTheNearestNoteWithLinearCents)
{
    using namespace NoteFreq;
    struct Case {
        float hz;
        NoteID note;
        int octave;
        float cents;
    };
    // Cents are a linear share of the gap between neighbouring notes: 441 Hz is 1 / 26.1638 of the
    // way from A4 to A#4, or 3.82, where the logarithmic measure gives 3.93. 453.0819 Hz is the
    // midpoint of that gap and goes to the upper note.
    const Case cases[] = {
        {440.0f, A, 4, 0.0f},           {27.5f, A, 0, 0.0f},
        {453.0819f, ASharp, 4, -50.0f}, {261.63f, C, 4, 0.0f},
        {441.0f, A, 4, 3.8221f},        {32.7032f, C, 1, 0.0f},
        {30.8677f, B, 0, 0.0f},         {6271.93f, G, 8, 0.0f},
        {6644.0f, GSharp, 8, -0.23f},   {466.1638f * 0.99f, ASharp, 4, -17.81f},
    };
    for (const Case& c : cases) {
        NoteID note{};
        int octave = -1;
        float cents = 99.0f;
        ASSERT_TRUE(Notes::Instance().FrequencyToNote(c.hz, note, octave, cents)) << c.hz;
        EXPECT_EQ(note, c.note) << c.hz;
        EXPECT_EQ(octave, c.octave) << c.hz;
        EXPECT_NEAR(cents, c.cents, 0.05f) << c.hz; // 261.63 Hz is 0.03 above C4
    }
}

TEST(TKNoteFreq, RejectsFrequenciesOutsideTheTableAndNonFiniteOnes)
{
    using namespace NoteFreq;
    const auto& table = Notes::Instance().Table();
    EXPECT_FLOAT_EQ(table.back().frequency, 6644.8755f);
    EXPECT_EQ(table.back().distanceToNext, 0.0f);
    // The lower limit is inclusive, as 27.5 Hz is accepted above, but the table's last frequency
    // is itself rejected: it has no next note.
    for (float hz :
         {0.0f, 27.49f, -440.0f, 6644.876f, table.back().frequency, 20000.0f, std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        NoteID note = D;
        int octave = 77;
        float cents = 12.5f;
        EXPECT_FALSE(Notes::Instance().FrequencyToNote(hz, note, octave, cents)) << hz;
        EXPECT_EQ(note, D);
        EXPECT_EQ(octave, 77);
        EXPECT_EQ(cents, 12.5f);
    }
}

// Both tuners over the whole bass and guitar range, from the low E of a bass (E1, 41.2 Hz)
// to the 24th fret of the high E string (E6, 1318.5 Hz), every semitone, as a pure tone and
// as a plucked string, each played 7 cents sharp: the basic tuner names the note and reads
// its frequency within half a cent, and the fine tuner names it and reads +7 within half a
// cent.

#include "Dorvek/FX/TWMO/Tuner/TWMO_Tuner_Module.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Module.h"

#include "Dorvek/FX/TWMO/Tuner/TunerTestRig.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace TWMO = Vorn::Dorvek::FX::TWMO;
using namespace TunerTestRig;

namespace {

constexpr int kLowE1 = -41; // semitones from A4
constexpr int kHighE6 = 19;
constexpr double kDetuneCents = 7.0;
constexpr double kSeconds = 3.0;

enum class Timbre { Pure, Plucked };

std::vector<float> Play(Timbre timbre, double hz)
{
    const int frames = static_cast<int>(kSeconds * kSampleRate);
    return timbre == Timbre::Pure ? TestSupport::Sine(hz, 0.5, frames) : TestSupport::PluckedString(hz, 0.5, frames);
}

// The basic tuner's cents are linear in Hz between neighbouring notes.
double LinearCents(double cents) { return (std::exp2(cents / 1200.0) - 1.0) / (std::exp2(1.0 / 12.0) - 1.0) * 100.0; }

class TunerAccuracy : public testing::TestWithParam<std::tuple<int, Timbre>> {};

TEST_P(TunerAccuracy, NamesTheNoteAndTheFineTunerReadsPlus7Cents)
{
    const auto [semitone, timbre] = GetParam();
    const Note note = NoteFromA4(semitone);
    const double hz = DetuneByCents(note.hz, kDetuneCents);
    const std::vector<float> tone = Play(timbre, hz);

    TWMO::Tuner::Module basic;
    TWMO::TunerFine::Module fine;
    Prepare(basic);
    Prepare(fine);
    basic.RefreshRate(10.0f);
    std::vector<float> display(kBlock);
    for (size_t start = 0; start + kBlock <= tone.size(); start += kBlock) {
        basic.Process(tone.data() + start, kBlock);
        fine.Process(tone.data() + start, display.data(), kBlock);
    }

    TWMO::Tuner::NoteID basicNote{};
    int basicOctave = -1;
    float basicCents = 0.0f;
    ASSERT_TRUE(basic.Detected(basicNote, basicOctave, basicCents));
    EXPECT_EQ(basicNote, TWMO::Tuner::NoteID(note.pitchClass));
    EXPECT_EQ(basicOctave, note.octave);
    EXPECT_NEAR(basicCents, LinearCents(kDetuneCents), 1.0);
    EXPECT_NEAR(1200.0 * std::log2(basic.GetFreq() / hz), 0.0, 0.5) << "cents off";

    TWMO::TunerFine::NoteID fineNote{};
    int fineOctave = -1;
    float deviation = 0.0f;
    ASSERT_TRUE(fine.Detected(fineNote, fineOctave, deviation));
    EXPECT_EQ(fineNote, TWMO::TunerFine::NoteID(note.pitchClass));
    EXPECT_EQ(fineOctave, note.octave);
    EXPECT_NEAR(deviation * 100.0f, kDetuneCents, 0.5);
}

std::string CaseName(const testing::TestParamInfo<std::tuple<int, Timbre>>& info)
{
    static const char* const kNames[] = {"A",      "Asharp", "B", "C",      "Csharp", "D",
                                         "Dsharp", "E",      "F", "Fsharp", "G",      "Gsharp"};
    const auto [semitone, timbre] = info.param;
    const Note note = NoteFromA4(semitone);
    return std::string(kNames[note.pitchClass]) + std::to_string(note.octave) +
           (timbre == Timbre::Pure ? "_Pure" : "_Plucked");
}

INSTANTIATE_TEST_SUITE_P(BassAndGuitarRange, TunerAccuracy,
                         testing::Combine(testing::Range(kLowE1, kHighE6 + 1),
                                          testing::Values(Timbre::Pure, Timbre::Plucked)),
                         CaseName);

} // namespace
namespace {

// The low strings of a bass and a guitar as a pickup hears them: Karplus-Strong strings 7
// cents off, plucked a quarter or a fifth of the way along, through a bridge pickup at a
// tenth (a fundamental weaker than the second harmonic) or a neck pickup at a quarter. The
// fine tuner names the string within half a second of the pluck, never another note after
// that, and reads its deviation within half a cent from six tenths of a second on, for as
// long as the string sounds.
struct Pickup {
    const char* name;
    double pluckAt, pickupAt;
};

class FineTunerThroughAPickup : public testing::TestWithParam<std::tuple<int, double, Pickup>> {};

TEST_P(FineTunerThroughAPickup, NamesTheStringWithinHalfASecondAndReadsItWithinHalfACent)
{
    const auto [semitone, cents, pickup] = GetParam();
    const Note note = NoteFromA4(semitone);
    const auto string = TestSupport::KarplusStrongString(
        DetuneByCents(note.hz, cents), 0.5, static_cast<int>(kSeconds * kSampleRate), pickup.pluckAt, pickup.pickupAt);
    constexpr int kHalfSecond = static_cast<int>(kSampleRate) / 2;
    TWMO::TunerFine::Module fine;
    Prepare(fine);
    std::vector<float> display(kBlock);
    int named = -1, wrongNames = 0, settled = 0; // settled: from here on within half a cent
    for (size_t start = 0; start + kBlock <= string.size(); start += kBlock) {
        fine.Process(string.data() + start, display.data(), kBlock);
        TWMO::TunerFine::NoteID shown{};
        int octave = -1;
        float deviation = 0.0f;
        const bool right = fine.Detected(shown, octave, deviation) &&
                           shown == TWMO::TunerFine::NoteID(note.pitchClass) && octave == note.octave &&
                           deviation > -1.05f;
        const int at = static_cast<int>(start) + kBlock;
        if (named < 0 && right)
            named = at;
        if (at > kHalfSecond)
            wrongNames += !right;
        if (!right || std::fabs(deviation * 100.0 - cents) > 0.5)
            settled = at;
    }
    RecordProperty("named_after_ms", std::to_string(named < 0 ? -1.0 : named * 1000.0 / kSampleRate));
    RecordProperty("within_half_a_cent_after_ms", std::to_string(settled * 1000.0 / kSampleRate));
    ASSERT_GE(named, 0) << "never named";
    EXPECT_LE(named, kHalfSecond);
    EXPECT_EQ(wrongNames, 0) << "blocks after half a second without the string's name";
    EXPECT_LE(settled, 6 * kHalfSecond / 5);
}

std::string PickupCaseName(const testing::TestParamInfo<std::tuple<int, double, Pickup>>& info)
{
    const auto [semitone, cents, pickup] = info.param;
    const char* string = semitone == -41 ? "E1" : semitone == -36 ? "A1" : "E2";
    return std::string(string) + (cents > 0 ? "_sharp_" : "_flat_") + pickup.name;
}

INSTANTIATE_TEST_SUITE_P(
    LowStrings, FineTunerThroughAPickup,
    testing::Combine(testing::Values(-41, -36, -29), testing::Values(7.0, -7.0),
                     testing::Values(Pickup{"quarter_bridge", 0.25, 0.1}, Pickup{"fifth_bridge", 0.2, 0.1},
                                     Pickup{"quarter_neck", 0.25, 0.25}, Pickup{"fifth_neck", 0.2, 0.25})),
    PickupCaseName);

} // namespace

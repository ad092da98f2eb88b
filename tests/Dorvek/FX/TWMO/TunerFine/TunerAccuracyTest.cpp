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

#include "Dorvek/FX/TWMO/Tuner/TWMO_Tuner_Module.h"

#include "Dorvek/FX/TWMO/Tuner/TunerTestRig.h"
#include "Support/AllocationCounter.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Vorn::Dorvek::FX::TWMO::Tuner::Module;
using Vorn::Dorvek::FX::TWMO::Tuner::NoteID;
using namespace TunerTestRig;

namespace {

void Feed(Module& tuner, const std::vector<float>& signal, int block = kBlock)
{
    TestSupport::RenderInBlocks(signal, block, [&](float* io, int n) { tuner.Process(io, n); });
}

struct Reading {
    bool detected = false;
    NoteID note{};
    int octave = -1;
    float cents = 0.0f;
};

Reading Read(const Module& tuner)
{
    Reading r;
    r.detected = tuner.Detected(r.note, r.octave, r.cents);
    return r;
}

// A sine of exactly 100 samples' period: 441 Hz at 44.1 kHz.
std::vector<float> Period100(double seconds)
{
    return TestSupport::Sine(441.0, 0.5, static_cast<int>(seconds * kSampleRate));
}

} // namespace

TEST(BasicTuner, SineOfPeriod100ReadsA4PlusLinearCentsAgainstEitherReference)
{
    Module tuner;
    Prepare(tuner);
    Feed(tuner, Period100(1.0));
    EXPECT_NEAR(tuner.GetPeriod(), 100 * Module::kPeriodUnitsPerSample, 1); // 100 samples

    // Cents are linear in Hz between the neighbouring notes: (441 - 440)/(466.16 - 440).
    Reading r = Read(tuner);
    ASSERT_TRUE(r.detected);
    EXPECT_EQ(r.note, NoteID(0)); // A
    EXPECT_EQ(r.octave, 4);
    EXPECT_NEAR(r.cents, 3.82f, 0.01f);
    EXPECT_NEAR(tuner.GetFreq(), 441.0f, 1e-3f);

    tuner.ReferenceA(441.0f);
    r = Read(tuner);
    ASSERT_TRUE(r.detected);
    EXPECT_EQ(r.note, NoteID(0));
    EXPECT_EQ(r.octave, 4);
    EXPECT_NEAR(r.cents, 0.0f, 1e-3f);
    EXPECT_NEAR(tuner.GetFreq(), 441.0f, 1e-3f); // the frequency itself is not scaled
}

// A measurement completes every eight upward crossings (eight periods of a sine). The sine
// starts on a crossing, so the first measurement holds a one-sample interval and fails
// the consistency check; the next four, at crossings 16, 24, 32 and 40, are consistent.
// The first enters only the agreement history, and the median of five results stays 0
// until three hold accepted values: at crossing 40, 39 periods in.
TEST(BasicTuner, PeriodStaysZeroUntilTheFourthConsistentMeasurement)
{
    Module tuner;
    Prepare(tuner);
    const std::vector<float> sine = Period100(0.2);
    int firstNonZeroAt = -1;
    for (int start = 0; start < static_cast<int>(sine.size()); start += 4) {
        tuner.Process(sine.data() + start, 4);
        if (tuner.GetPeriod() != 0 && firstNonZeroAt < 0) {
            firstNonZeroAt = start + 4;
            EXPECT_NEAR(tuner.GetPeriod(), 100 * Module::kPeriodUnitsPerSample, 1);
        }
    }
    // Crossing 40 at sample 3900, plus the oversampling low-pass's few samples of delay.
    EXPECT_GT(firstNonZeroAt, 3900);
    EXPECT_LE(firstNonZeroAt, 3900 + 32);
}

TEST(BasicTuner, StrongSecondHarmonicIsMeasuredAtTheFundamental)
{
    // 110 Hz with a second harmonic 1.5 times as strong, shifted so that the period holds
    // two upward crossings at unequal spacing.
    const int frames = static_cast<int>(kSampleRate);
    std::vector<float> tone(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = i / static_cast<double>(kSampleRate);
        tone[static_cast<size_t>(i)] =
            static_cast<float>(0.3 * (std::sin(2.0 * M_PI * 110.0 * t) + 1.5 * std::sin(4.0 * M_PI * 110.0 * t + 1.0)));
    }
    int upwardCrossings = 0;
    for (int i = 1; i <= 401; ++i) // one period
        upwardCrossings += tone[static_cast<size_t>(i - 1)] < 0.0f && tone[static_cast<size_t>(i)] >= 0.0f;
    ASSERT_EQ(upwardCrossings, 2);

    Module tuner;
    Prepare(tuner);
    Feed(tuner, tone);
    EXPECT_NEAR(tuner.GetPeriod(), Module::kPeriodUnitsPerSample * kSampleRate / 110.0, 64.0);
    const Reading r = Read(tuner);
    ASSERT_TRUE(r.detected);
    EXPECT_EQ(r.note, NoteID(0));
    EXPECT_EQ(r.octave, 2);
}

TEST(BasicTuner, DetectionFallsAtTheFirstRefreshAfterTheHoldTime)
{
    Module tuner;
    Prepare(tuner);
    tuner.RefreshRate(10.0f); // a refresh every 4410 samples
    tuner.DetectionHoldTime(1.0f);
    Feed(tuner, Period100(1.0));
    ASSERT_TRUE(Read(tuner).detected);

    // Below the closing threshold (-60 dB) from here on; the interface polls every block.
    const std::vector<float> quiet = TestSupport::Constant(static_cast<int>(2.0 * kSampleRate), 5.0e-4f);
    int lostAt = -1;
    for (int start = 0; start < static_cast<int>(quiet.size()) && lostAt < 0; start += kBlock) {
        tuner.Process(quiet.data() + start, kBlock);
        if (!Read(tuner).detected)
            lostAt = start + kBlock;
    }
    const int hold = static_cast<int>(kSampleRate);
    const int refresh = static_cast<int>(kSampleRate / 10.0f);
    EXPECT_GT(lostAt, hold);
    EXPECT_LE(lostAt, hold + refresh + kBlock);
    EXPECT_EQ(tuner.GetPeriod(), 0);
}

TEST(BasicTuner, ReadingChangesOnlyAtTheRefreshRate)
{
    Module tuner;
    Prepare(tuner);
    tuner.RefreshRate(10.0f);
    // A glide keeps the measured period moving; the interface polls after every block.
    const std::vector<float> glide = TestSupport::SineSweep(400.0, 480.0, 0.5, static_cast<int>(2.0 * kSampleRate));
    int changes = 0;
    float shown = tuner.GetFreq();
    TestSupport::RenderInBlocks(glide, kBlock, [&](float* io, int n) {
        tuner.Process(io, n);
        Read(tuner);
        if (tuner.GetFreq() != shown) {
            shown = tuner.GetFreq();
            ++changes;
        }
    });
    // A refresh needs more than 4410 samples: at most 20 in two seconds.
    EXPECT_LE(changes, 20);
    EXPECT_GE(changes, 15);
}

TEST(BasicTuner, NothingDetectedOutsideTheNoteTableOrInSilence)
{
    struct Case {
        const char* name;
        double hz;
        float reference;
        bool detected;
    };
    // 30 Hz is B0 at A = 440 but below A0 (26.9 Hz) once scaled to a reference of 490.
    const Case cases[] = {
        {"30 Hz at A = 440", 30.0, 440.0f, true},
        {"30 Hz at A = 490", 30.0, 490.0f, false},
        {"silence", 0.0, 440.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Module tuner;
        Prepare(tuner);
        tuner.ReferenceA(c.reference);
        Feed(tuner, c.hz > 0.0 ? TestSupport::Sine(c.hz, 0.5, static_cast<int>(3.0 * kSampleRate))
                               : TestSupport::Constant(static_cast<int>(kSampleRate), 0.0f));
        EXPECT_EQ(Read(tuner).detected, c.detected);
    }
}

TEST(BasicTuner, SettingsThatCannotWorkAreIgnored)
{
    Module tuner;
    Prepare(tuner);
    tuner.RefreshRate(10.0f);
    for (float reference : {0.0f, -440.0f, NAN, INFINITY})
        tuner.ReferenceA(reference);
    tuner.RefreshRate(0.0f);
    tuner.RefreshRate(-3.0f);
    Feed(tuner, Period100(1.0));
    const Reading r = Read(tuner);
    ASSERT_TRUE(r.detected);
    EXPECT_EQ(r.note, NoteID(0));
    EXPECT_NEAR(r.cents, 3.82f, 0.01f); // still against A = 440
}

TEST(BasicTuner, ResetClearsTheFilterButKeepsTheReading)
{
    Module tuner;
    Prepare(tuner);
    Feed(tuner, Period100(1.0));
    tuner.Reset();
    EXPECT_NEAR(tuner.GetPeriod(), 100 * Module::kPeriodUnitsPerSample, 1);
    EXPECT_TRUE(Read(tuner).detected);
}

TEST(BasicTuner, ProcessAllocatesNothingAndLeavesTheInputAlone)
{
    Module tuner;
    Prepare(tuner);
    const std::vector<float> sine = Period100(0.5);
    std::vector<float> copy = sine;
    {
        TestSupport::AllocationCounter count;
        for (size_t start = 0; start + kBlock <= copy.size(); start += kBlock)
            tuner.Process(copy.data() + start, kBlock);
        EXPECT_EQ(count.Allocations(), 0u);
    }
    EXPECT_EQ(copy, sine);
}

TEST(BasicTuner, BlocksLongerThanTheLimitAreTakenInPieces)
{
    Module tuner;
    Prepare(tuner, 64);
    const std::vector<float> sine = Period100(1.0);
    tuner.Process(sine.data(), static_cast<int>(sine.size()) / 4 * 4); // would overflow a 64-frame buffer
    EXPECT_NEAR(tuner.GetPeriod(), 100 * Module::kPeriodUnitsPerSample, 1);
}

TEST(BasicTuner, PluckedLowStringsShowTheirNoteFromTheFirstReading)
{
    // A reading taken from a part of a period that holds several crossings would name the
    // fifth or another harmonic above the string. The interface polls after every block
    // at the engine's rate; every reading shown must be the note played.
    struct Case {
        const char* name;
        int semitonesFromA4;
        double cents;
        bool recorded; // else the plucked string of the test signals
        double firstReadingWithinSeconds;
    };
    const Case cases[] = {
        {"recorded A1 +7", -36, 7.0, true, 0.5}, {"A1 +7", -36, 7.0, false, 1.0},  {"A1 -7", -36, -7.0, false, 1.0},
        {"A2 +7", -24, 7.0, false, 1.0},         {"A2 -7", -24, -7.0, false, 1.0}, {"E1 +7", -41, 7.0, false, 1.2},
        {"E1 -7", -41, -7.0, false, 1.2},        {"E2 +7", -29, 7.0, false, 1.0},  {"E2 -7", -29, -7.0, false, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Note note = NoteFromA4(c.semitonesFromA4);
        const std::vector<float> pluck = c.recorded ? RecordedPluckedA1()
                                                    : TestSupport::PluckedString(DetuneByCents(note.hz, c.cents), 0.5,
                                                                                 static_cast<int>(3.0 * kSampleRate));
        ASSERT_GT(pluck.size(), static_cast<size_t>(kSampleRate / 2));
        Module tuner;
        Prepare(tuner);
        tuner.RefreshRate(10.0f);
        int firstReadingAt = -1, wrongReadings = 0;
        Reading last;
        for (size_t start = 0; start + kBlock <= pluck.size(); start += kBlock) {
            tuner.Process(pluck.data() + start, kBlock);
            const Reading r = Read(tuner);
            if (!r.detected)
                continue;
            if (firstReadingAt < 0)
                firstReadingAt = static_cast<int>(start) + kBlock;
            wrongReadings += r.note != NoteID(note.pitchClass) || r.octave != note.octave;
            last = r;
        }
        EXPECT_EQ(wrongReadings, 0);
        ASSERT_GE(firstReadingAt, 0);
        EXPECT_LE(firstReadingAt, c.firstReadingWithinSeconds * kSampleRate);
        // Linear in Hz between the neighbouring notes, as the tuner reads cents.
        const double linearCents = (std::exp2(c.cents / 1200.0) - 1.0) / (std::exp2(1.0 / 12.0) - 1.0) * 100.0;
        EXPECT_NEAR(last.cents, linearCents, 1.0);
    }
}

#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Module.h"

#include "Dorvek/FX/TWMO/Tuner/TunerTestRig.h"
#include "Support/AllocationCounter.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

using Vorn::Dorvek::FX::TWMO::TunerFine::Module;
using Vorn::Dorvek::FX::TWMO::TunerFine::NoteID;
using Vorn::Dorvek::FX::TWMO::TunerFine::OutputAudioPipe;
using Vorn::Dorvek::FX::TWMO::TunerFine::OutputCentsPipe;
using namespace TunerTestRig;

namespace {

constexpr float kNoNote = Module::kNoNoteDisplay;
constexpr unsigned kPythagorean = 1;
constexpr unsigned kRootC = 3;
constexpr unsigned kRootG = 10;

std::vector<float> Tone(double hz, double seconds)
{
    return TestSupport::Sine(hz, 0.5, static_cast<int>(seconds * kSampleRate));
}

int Samples(double seconds) { return static_cast<int>(seconds * kSampleRate) / kBlock * kBlock; }

// Runs samples [from, to) of the signal through the tuner block by block; after each block
// `afterBlock` sees the block's display signal and the index of its first sample.
using AfterBlock = std::function<void(const float*, int)>;
void Play(Module& tuner, const std::vector<float>& signal, int from, int to, const AfterBlock& afterBlock = {})
{
    std::vector<float> display(kBlock);
    for (int start = from; start + kBlock <= to; start += kBlock) {
        tuner.Process(signal.data() + start, display.data(), kBlock);
        if (afterBlock)
            afterBlock(display.data(), start);
    }
}

void Play(Module& tuner, const std::vector<float>& signal, const AfterBlock& afterBlock = {})
{
    Play(tuner, signal, 0, static_cast<int>(signal.size()), afterBlock);
}

struct Reading {
    bool detected = false;
    NoteID note{};
    int octave = -1;
    float display = 0.0f;
};

Reading Read(const Module& tuner)
{
    Reading r;
    r.detected = tuner.Detected(r.note, r.octave, r.display);
    return r;
}

int DrainCents(Module& tuner)
{
    int count = 0;
    OutputCentsPipe::Data* value = nullptr;
    while (tuner.ReadCents(value))
        ++count;
    return count;
}

} // namespace

TEST(FineTuner, ReadsTheDeviationFromTheTargetOfTheReferenceAndTemperament)
{
    struct Case {
        const char* name;
        double toneHz;
        float referenceA4;
        unsigned temperament;
        unsigned rootKey;
        float display; // hundreds of cents
    };
    const double equalTemperedE4 = 440.0 * std::exp2(-5.0 / 12.0);
    const Case cases[] = {
        {"A4 at A = 440", 440.0, 440.0f, 0, kRootC, 0.0f},
        {"A4 at A = 442", 440.0, 442.0f, 0, kRootC, static_cast<float>(1200.0 * std::log2(440.0 / 442.0) / 100.0)},
        // E lies four semitones above C: Pythagorean E is 7.9 cents sharp of equal.
        {"equal-tempered E4, Pythagorean on C", equalTemperedE4, 440.0f, kPythagorean, kRootC, -0.079f},
        // A lies two semitones above G (column (0 - 10) mod 12 = 2): 3.9 cents sharp.
        {"A4, Pythagorean on G", 440.0, 440.0f, kPythagorean, kRootG, -0.039f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Module tuner;
        Prepare(tuner);
        tuner.ReferenceA4(c.referenceA4);
        tuner.Temperament(c.temperament);
        tuner.RootKey(c.rootKey);
        Play(tuner, Tone(c.toneHz, 2.0));
        const Reading r = Read(tuner);
        ASSERT_TRUE(r.detected);
        EXPECT_NEAR(r.display, c.display, 0.001f); // 0.1 cent
        EXPECT_NEAR(tuner.GetFreq(), c.toneHz, c.toneHz * 1e-5);
    }
    EXPECT_NEAR(1200.0 * std::log2(440.0 / 442.0) / 100.0, -0.0785, 1e-4);
}

// A tone between B3 and C4 is tuned to whichever tempered note is nearer, and the octave
// follows the move across B and C, so the target is the neighbour just above or below.
TEST(FineTuner, TheNearestTemperedNoteMayLieAcrossBAndC)
{
    constexpr unsigned kJustMajor = 2;
    const double b3 = 440.0 * std::exp2(-10.0 / 12.0);
    const double c4 = 440.0 * std::exp2(-9.0 / 12.0);
    struct Case {
        const char* name;
        double toneHz;
        unsigned temperament;
        double targetHz;
    };
    const Case cases[] = {
        // Named B3 (47 % of the way up, linear in Hz); in just major on C the boundary lies
        // 50 + (-11.7 + 0)/2 = 44.2 above B, so the target is C4, an octave number up.
        {"B3 moves up to C4", b3 + 0.47 * (c4 - b3), kJustMajor, c4},
        // Named C4 (47 % below); Pythagorean on C puts the boundary at 50 + 9.8/2 = 54.9
        // above B, so the target is B3 (9.8 cents sharp), an octave number down.
        {"C4 moves down to B3", c4 - 0.47 * (c4 - b3), kPythagorean, b3 * std::exp2(9.8 / 1200.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Module tuner;
        Prepare(tuner);
        tuner.Temperament(c.temperament);
        tuner.RootKey(kRootC);
        Play(tuner, Tone(c.toneHz, 2.0));
        ASSERT_TRUE(Read(tuner).detected);
        EXPECT_NEAR(Read(tuner).display, 12.0 * std::log2(c.toneHz / c.targetHz), 0.002);
        EXPECT_NEAR(tuner.GetFreq(), c.toneHz, 0.01);
    }
}

TEST(FineTuner, MutesForTheStabilisationTimeThenSettlesAndFeedsAbout130ValuesASecond)
{
    Module tuner;
    Prepare(tuner);
    int firstDetectedAt = -1;
    int lastMutedAt = -1;
    int valuesInLastSecond = 0;
    const std::vector<float> tone = Tone(440.0, 2.0);
    Play(tuner, tone, [&](const float* display, int start) {
        if (firstDetectedAt < 0 && Read(tuner).detected)
            firstDetectedAt = start;
        if (std::all_of(display, display + kBlock, [](float v) { return v == kNoNote; }))
            lastMutedAt = start;
        else
            EXPECT_TRUE(std::none_of(display, display + kBlock, [](float v) { return v == kNoNote; }));
        const int read = DrainCents(tuner);
        if (start >= static_cast<int>(kSampleRate))
            valuesInLastSecond += read;
    });
    ASSERT_GE(firstDetectedAt, 0);
    // Muted from the start until 0.2 s after the note was found, and not after.
    const int stabilisation = static_cast<int>(0.2f * kSampleRate);
    EXPECT_GE(lastMutedAt + kBlock, firstDetectedAt + stabilisation);
    EXPECT_LT(lastMutedAt, firstDetectedAt + stabilisation + kBlock);
    EXPECT_NEAR(Read(tuner).display, 0.0f, 0.002f);
    EXPECT_NEAR(tuner.GetFreq(), 440.0f, 0.01f);
    // (int)(44100/130) = 339 samples per value: 130.1 a second.
    EXPECT_NEAR(valuesInLastSecond, 130, 1);

    // A reset starts over: the display is muted again while the note is re-targeted.
    tuner.Reset();
    std::vector<float> display(kBlock);
    tuner.Process(tone.data(), display.data(), kBlock);
    EXPECT_EQ(display[0], kNoNote);
}

TEST(FineTuner, UnreadPipesHoldTheirCapacityAndEmptyReadsLeaveThePointer)
{
    Module tuner;
    Prepare(tuner);
    OutputCentsPipe::Data* cents = nullptr;
    OutputAudioPipe::Data* window = nullptr;
    EXPECT_FALSE(tuner.ReadCents(cents));
    EXPECT_FALSE(tuner.ReadOsc(window));
    EXPECT_EQ(cents, nullptr);

    Play(tuner, Tone(440.0, 3.0)); // about 390 values and 660 windows offered
    int values = 0;
    while (tuner.ReadCents(cents))
        ++values;
    EXPECT_EQ(values, 249);
    int windows = 0;
    while (tuner.ReadOsc(window))
        ++windows;
    EXPECT_EQ(windows, 1);

    // Empty again: false, and the caller keeps the last elements it was handed.
    ASSERT_NE(cents, nullptr);
    ASSERT_NE(window, nullptr);
    OutputCentsPipe::Data* const lastCents = cents;
    OutputAudioPipe::Data* const lastWindow = window;
    EXPECT_FALSE(tuner.ReadCents(cents));
    EXPECT_FALSE(tuner.ReadOsc(window));
    EXPECT_EQ(cents, lastCents);
    EXPECT_EQ(window, lastWindow);
    EXPECT_EQ(window->count, Module::kDefaultOscPoints);
}

TEST(FineTuner, TranspositionMovesTheNameButNotTheOctave)
{
    struct Case {
        int toneFromA4;
        int transposition;
        int note;
    };
    const Case cases[] = {
        {-9, 2, 1},  // C4 read a tone down: A#
        {-9, -3, 6}, // C4 three semitones up: D#
        {0, 5, 7},   // A4 (0 - 5) mod 12: E
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transposition);
        const Note played = NoteFromA4(c.toneFromA4);
        Module tuner;
        Prepare(tuner);
        tuner.Transposition(c.transposition);
        Play(tuner, Tone(played.hz, 1.0));
        const Reading r = Read(tuner);
        ASSERT_TRUE(r.detected);
        EXPECT_EQ(r.note, NoteID(c.note));
        EXPECT_EQ(r.octave, played.octave);
    }
}

TEST(FineTuner, OutOfRangeTemperamentRootKeyAndReferenceAreIgnored)
{
    const std::vector<float> e4 = Tone(440.0 * std::exp2(-5.0 / 12.0), 3.0);
    Module tuner;
    Prepare(tuner);
    tuner.Temperament(kPythagorean);
    tuner.RootKey(kRootC);
    Play(tuner, e4, 0, Samples(2.0));
    ASSERT_NEAR(Read(tuner).display, -0.079f, 0.001f);

    // Ignored: no re-targeting (the display is never muted) and the reading stays.
    tuner.Temperament(8);
    tuner.RootKey(12);
    tuner.ReferenceA4(0.0f);
    tuner.ReferenceA4(NAN);
    bool muted = false;
    const auto watch = [&](const float* display, int) { muted = muted || display[0] == kNoNote; };
    Play(tuner, e4, Samples(2.0), Samples(2.5), watch);
    EXPECT_FALSE(muted);
    EXPECT_NEAR(Read(tuner).display, -0.079f, 0.001f);

    // A valid index, even the same one, re-targets.
    tuner.Temperament(kPythagorean);
    Play(tuner, e4, Samples(2.5), Samples(2.6), watch);
    EXPECT_TRUE(muted);
}

// Two semitones up from A4 to B4: for the forty or so periods the basic tuner needs to
// name the new note, the band-pass on A4 measures +200 cents, outside ±100, so the
// display follows the basic tuner's reading of the old note instead of pinning at +1.
TEST(FineTuner, FallsBackToTheBasicTunerWhenTheBandPassLosesTheNote)
{
    Module tuner;
    Prepare(tuner);
    Play(tuner, Tone(440.0, 1.5));
    ASSERT_NEAR(Read(tuner).display, 0.0f, 0.002f);

    const Note b4 = NoteFromA4(2);
    int blocksOnA = 0;
    int fallbackBlocks = 0;
    float highestDisplay = -1.0f;
    Play(tuner, Tone(b4.hz, 1.5), [&](const float* display, int) {
        const Reading r = Read(tuner);
        if (r.note != NoteID(0))
            return;
        ++blocksOnA;
        highestDisplay = std::max(highestDisplay, display[kBlock - 1]);
        if (std::fabs(tuner.GetFreq() - 440.0f) < 0.5f)
            ++fallbackBlocks;
    });
    ASSERT_GT(blocksOnA, 10);
    EXPECT_GT(fallbackBlocks, blocksOnA / 2); // the basic tuner's 440 Hz, not 493.9 Hz
    EXPECT_LT(highestDisplay, 0.2f);

    const Reading r = Read(tuner);
    ASSERT_TRUE(r.detected);
    EXPECT_EQ(r.note, NoteID(b4.pitchClass));
    EXPECT_NEAR(r.display, 0.0f, 0.002f);
    EXPECT_NEAR(tuner.GetFreq(), b4.hz, 0.01);
}

TEST(FineTuner, DecimationFreqSetsTheRateOfDeviationValues)
{
    struct Case {
        float rate;
        int perSecond;
    };
    const Case cases[] = {
        {20.0f, 20},
        {0.0f, 1},       // held at 1 per second
        {1.0e9f, 44100}, // held at the sample rate: every sample
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        Module tuner;
        Prepare(tuner);
        tuner.DecimationFreq(c.rate);
        int values = 0;
        int samples = 0;
        Play(tuner, Tone(440.0, 2.0), [&](const float*, int start) {
            const int read = DrainCents(tuner);
            if (start >= static_cast<int>(kSampleRate)) {
                values += read;
                samples += kBlock;
            }
        });
        EXPECT_NEAR(values, static_cast<float>(c.perSecond) * (static_cast<float>(samples) / kSampleRate), 1.0);
    }
}

TEST(FineTuner, OscilloscopeShowsTwoNormalisedPeriodsLockedToThePhase)
{
    Module tuner;
    Prepare(tuner);
    std::vector<std::vector<float>> windows;
    Play(tuner, Tone(440.0, 2.0), [&](const float*, int start) {
        OutputAudioPipe::Data* window = nullptr;
        while (tuner.ReadOsc(window))
            if (start >= static_cast<int>(kSampleRate))
                windows.emplace_back(window->samples, window->samples + window->count);
    });
    // 200.45 samples a window: about 220 a second.
    ASSERT_NEAR(static_cast<int>(windows.size()), 220, 2);
    for (const auto& w : windows) {
        ASSERT_EQ(w.size(), Module::kDefaultOscPoints);
        float peak = 0.0f;
        int signChanges = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            peak = std::max(peak, std::fabs(w[i]));
            if (i > 0)
                signChanges += (w[i - 1] < 0.0f) != (w[i] < 0.0f);
        }
        EXPECT_LE(peak, 1.0f + 1e-6f);
        EXPECT_GT(peak, 0.99f);
        EXPECT_NEAR(signChanges, 4, 1); // two periods
    }
    // Skipping a sample whenever the fractional length wraps keeps every window within one
    // sample (2π/100 of a period) of the first; without it the trace would drift.
    for (const auto& w : windows) {
        float largest = 0.0f;
        for (size_t i = 0; i < w.size(); ++i)
            largest = std::max(largest, std::fabs(w[i] - windows.front()[i]));
        EXPECT_LT(largest, 0.07f);
    }
}

// Any reference from 1 to 999 Hz and any number of points: a window either fits the
// buffers and arrives with the requested points, or is skipped.
TEST(FineTuner, OscilloscopeWindowsFitTheirBuffersOrAreSkipped)
{
    struct Case {
        const char* name;
        float referenceA4;
        double toneHz;
        int points;
        unsigned expectedPoints; // 0: every window skipped
    };
    const Case cases[] = {
        {"one point", 440.0f, 440.0, 0, 1},
        {"more than 5000 points", 440.0f, 440.0, 6000, 5000},
        {"5000 points on a 17-sample window", 999.0f, 5000.0, 5000, 5000},
        {"8750-sample window, reference 1 Hz", 1.0f, 10.0, 5000, 5000},
        {"4445-sample window upsampled beyond the buffer", 200.0f, 19.6, 5000, 0},
        {"4445-sample window at 272 points", 200.0f, 19.6, 272, 272},
        {"window longer than the capture", 100.0f, 8.0, 272, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Module tuner;
        Prepare(tuner);
        tuner.ReferenceA4(c.referenceA4);
        tuner.OscNumPoints(c.points);
        int windows = 0;
        Play(tuner, Tone(c.toneHz, 6.0), [&](const float*, int) {
            OutputAudioPipe::Data* window = nullptr;
            while (tuner.ReadOsc(window)) {
                ++windows;
                ASSERT_EQ(window->count, c.expectedPoints);
                for (unsigned i = 0; i < window->count; ++i)
                    ASSERT_LE(std::fabs(window->samples[i]), 1.0f + 1e-6f);
            }
        });
        ASSERT_TRUE(Read(tuner).detected);
        if (c.expectedPoints == 0)
            EXPECT_EQ(windows, 0);
        else
            EXPECT_GT(windows, 0);
    }
}

TEST(FineTuner, ProcessAllocatesNothingAndTheAnalysisFormLeavesTheInputAlone)
{
    Module tuner;
    Prepare(tuner);
    const std::vector<float> tone = Tone(440.0, 1.0);
    std::vector<float> copy = tone;
    {
        TestSupport::AllocationCounter count;
        for (size_t start = 0; start + kBlock <= copy.size(); start += kBlock) {
            tuner.Process(copy.data() + start, kBlock);
            OutputCentsPipe::Data* cents = nullptr;
            OutputAudioPipe::Data* window = nullptr;
            tuner.ReadCents(cents);
            tuner.ReadOsc(window);
        }
        EXPECT_EQ(count.Allocations(), 0u);
    }
    EXPECT_EQ(copy, tone);
    EXPECT_TRUE(Read(tuner).detected);
}

TEST(FineTuner, DisplayIsWrittenInPlaceWhenInputAndOutputAreOneBuffer)
{
    Module separate;
    Module inPlace;
    Prepare(separate);
    Prepare(inPlace);
    const std::vector<float> tone = Tone(440.0, 1.0);
    std::vector<float> display(tone.size());
    std::vector<float> buffer = tone;
    for (size_t start = 0; start + kBlock <= tone.size(); start += kBlock) {
        separate.Process(tone.data() + start, display.data() + start, kBlock);
        inPlace.Process(buffer.data() + start, buffer.data() + start, kBlock);
    }
    const size_t processed = tone.size() / kBlock * kBlock;
    EXPECT_TRUE(std::equal(display.begin(), display.begin() + static_cast<long>(processed), buffer.begin()));
    EXPECT_NEAR(display[processed - 1], 0.0f, 0.01f);
}

// The interface polls and sets while the audio thread processes, as in the app.
TEST(FineTuner, InterfaceThreadMayPollAndSetWhileAudioRuns)
{
    Module tuner;
    Prepare(tuner);
    const std::vector<float> tone = Tone(440.0, 2.0);
    std::atomic<bool> done{false};
    std::thread interface([&] {
        int round = 0;
        while (!done.load()) {
            Read(tuner);
            tuner.GetFreq();
            OutputCentsPipe::Data* cents = nullptr;
            OutputAudioPipe::Data* window = nullptr;
            while (tuner.ReadCents(cents)) {
            }
            while (tuner.ReadOsc(window)) {
            }
            tuner.OscNumPoints(100 + round % 400);
            tuner.DecimationFreq(static_cast<float>(50 + round % 100));
            tuner.Transposition(0);
            ++round;
        }
    });
    Play(tuner, tone);
    done.store(true);
    interface.join();
    const Reading r = Read(tuner);
    ASSERT_TRUE(r.detected);
    EXPECT_EQ(r.note, NoteID(0));
    EXPECT_NEAR(r.display, 0.0f, 0.002f);
}

TEST(FineTuner, RecordedPluckedA1IsNamedFromItsFirstReadingAndWithinACentInASecond)
{
    // The inner tuner finds the string within a few periods, so that the band-pass is on
    // its target while the string still rings strongly.
    Module tuner;
    Prepare(tuner);
    const std::vector<float> pluck = RecordedPluckedA1();
    ASSERT_GE(pluck.size(), static_cast<size_t>(kSampleRate));
    int firstDetectedAt = -1, wrongNames = 0;
    Play(tuner, pluck, [&](const float*, int start) {
        const Reading r = Read(tuner);
        if (!r.detected)
            return;
        if (firstDetectedAt < 0)
            firstDetectedAt = start;
        wrongNames += r.note != NoteID(0) || r.octave != 1;
    });
    EXPECT_EQ(wrongNames, 0);
    ASSERT_GE(firstDetectedAt, 0);
    EXPECT_LT(firstDetectedAt, static_cast<int>(0.3 * kSampleRate));
    EXPECT_NEAR(Read(tuner).display * 100.0f, 7.0f, 1.0f);
}

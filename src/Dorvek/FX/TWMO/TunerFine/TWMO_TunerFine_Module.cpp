#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Temperaments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::TunerFine {

namespace {

// The inner tuner only names the note, so it refreshes on every block and holds briefly.
constexpr float kInnerRefreshRate = 1000.0f;
constexpr float kInnerThresholdDb = -40.0f;
constexpr float kInnerThresholdCloseDb = -55.0f;
constexpr float kInnerHoldSeconds = 0.01f;
constexpr unsigned kInnerAgreement = 2;

// The autocorrelation hears from a little below E1 (41.2 Hz) to above E6 (1318.5 Hz), on a
// copy decimated by four; a frame counts as a note above a periodicity of one half and a
// level of -40 dB.
constexpr float kFinderLowestHz = 38.0f;
constexpr float kFinderHighestHz = 1500.0f;
constexpr int kFinderDecimation = 4;
constexpr float kFinderPeriodicity = 0.5f;
constexpr float kFinderLevel = 0.01f;
constexpr float kFinderLowNotesHz = 200.0f;
constexpr float kFinderAgreement = 0.5f / 12.0f; // octaves

constexpr float kStabilisationSeconds = 0.2f;
constexpr double kBandPassQ = 25.0;
// A band-pass of Q around a note rings for Q/(pi f) seconds: at Q 25 a fifth of a second on
// E1, which is still in its reading well after the display comes on. Below 200 Hz the Q
// falls so that the ringing dies within the stabilisation time (to 1 % in 0.2 s).
constexpr double kBandPassRingSeconds = kStabilisationSeconds / 4.6;
constexpr float kSmootherHz = 2.25f;
constexpr int kSmootherStepsPerSecond = 400;
constexpr double kCentRatio = 1.0005778;
constexpr int kC = 3;
constexpr int kNotesPerOctave = 12;

void Fill(float* x, int n, float value) noexcept { std::fill(x, x + n, value); }

} // namespace

void Module::Initialize()
{
    AmpCommon::InitializeAll(Sections());
    inner_.RefreshRate(kInnerRefreshRate);
    inner_.ReferenceA(referenceA4_.load(std::memory_order_relaxed));
    inner_.Threshold(kInnerThresholdDb);
    inner_.ThresholdClose(kInnerThresholdCloseDb);
    inner_.DetectionHoldTime(kInnerHoldSeconds);
    inner_.FilterAgreement(kInnerAgreement);
    input_.EnableMeter(true);
    periodFinder_.SetDownSampling(kFinderDecimation);
    periodFinder_.SetRMSThre(kFinderLevel);
    periodFinder_.SetPrdctyThre(kFinderPeriodicity);
    bandPass_.Initialize();
    smoother_.Initialize();
    oscilloscope_.AllocatePoints();
    life_.Initialized();
    ConfigureForRate();
}

void Module::Deinitialize()
{
    life_.Deinitialized();
    smoother_.Deinitialize();
    bandPass_.Deinitialize();
    AmpCommon::DeinitializeAll(Sections());
    oscilloscope_.Release();
    inputCopy_ = {};
    ownOutput_ = {};
    life_.SetBlockLimit(0);
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    measuredHz_.store(0.0f, std::memory_order_relaxed);
    inner_.SetSampleRate(fs);
    input_.SetSampleRate(fs);
    ConfigureForRate();
}

void Module::ConfigureForRate()
{
    if (!life_.Designable())
        return;
    const float fs = life_.SampleRate();
    // The period finder allocates its transforms here, with the rest of the set-up.
    periodFinder_.SetSampleRate(fs);
    periodFinder_.SetMaxHertz(kFinderHighestHz);
    periodFinder_.SetMinHertz(kFinderLowestHz);
    periodFinder_.Reset();
    float b[3];
    float a[2];
    TK::Filter::MakeButterworthLowPass(b, a, 1.0f, kSmootherHz, static_cast<float>(kSmootherStepsPerSecond));
    smoother_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    DesignBandPass();
    samplesSinceTarget_ = 0;
    smootherPeriod_ = std::max(1, static_cast<int>(fs) / kSmootherStepsPerSecond);
    feedPeriod_.store(FeedPeriod(), std::memory_order_relaxed);
    oscilloscope_.AllocateCapture(static_cast<int>(fs / 5.0f));
    // The window length depends on the rate: work the target out afresh.
    currentNote_ = kNoNote;
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(std::max(n, 0));
    inputCopy_.assign(static_cast<std::size_t>(life_.BlockLimit()), 0.0f);
    ownOutput_.assign(static_cast<std::size_t>(life_.BlockLimit()), 0.0f);
    inner_.SetMaxBufferSize(life_.BlockLimit());
    input_.SetMaxBufferSize(life_.BlockLimit());
    periodFinder_.SetMaxBufferSize(life_.BlockLimit());
}

void Module::Reset() noexcept
{
    crossings_.Reset();
    currentNote_ = kNoNote;
    found_.store(-1, std::memory_order_relaxed);
    AmpCommon::ResetAll(Sections());
    periodFinder_.Reset();
    if (life_.IsInitialised()) {
        bandPass_.Reset();
        smoother_.Reset();
    }
    samplesSinceTarget_ = 0;
    smootherCounter_ = 0;
    heldSmoothed_ = 0.0f;
    feedCounter_ = 0;
}

void Module::Process(const float* in, int n) noexcept
{
    if (!life_.IsInitialised() || life_.BlockLimit() <= 0)
        return;
    for (int start = 0; start < n; start += life_.BlockLimit())
        ProcessBlock(in + start, ownOutput_.data(), std::min(life_.BlockLimit(), n - start));
}

// Blocks never exceed the size given to SetMaxBufferSize; a longer one is taken in pieces.
void Module::Process(const float* in, float* out, int n) noexcept
{
    if (!life_.IsInitialised() || life_.BlockLimit() <= 0)
        return;
    for (int start = 0; start < n; start += life_.BlockLimit())
        ProcessBlock(in + start, out + start, std::min(life_.BlockLimit(), n - start));
}

void Module::ProcessBlock(const float* in, float* out, int n) noexcept
{
    // The band-pass listens to the untrimmed input; copied first, since out may be in.
    std::copy(in, in + n, inputCopy_.data());
    input_.Process(in, out, n);
    inner_.Process(out, n);
    periodFinder_.Process(out, n);
    NoteID note{};
    int octave = 0;
    float innerCents = 0.0f;
    float innerHz = 0.0f;
    const bool detected = FindNote(note, octave, innerCents, innerHz);
    found_.store(detected && octave >= 0 ? static_cast<int>(note) + kNotesPerOctave * octave : -1,
                 std::memory_order_relaxed);

    if (retargetRequested_.exchange(false, std::memory_order_acquire))
        currentNote_ = kNoNote;
    if (detected) {
        ProcessDetected(out, n, static_cast<int>(note), octave, innerCents, innerHz);
    } else {
        Fill(out, n, kNoNoteDisplay);
        currentNote_ = kNoNote;
    }
    FeedAndAverage(out, n);
}

// The basic tuner names the note unless the period finder hears a low string that the
// basic tuner reads elsewhere (at a harmonic, or not at all). Where both agree within half
// a semitone the basic tuner's finer reading stays. The autocorrelation reads an octave
// low now and then on high notes (C6), so it only decides below 200 Hz.
bool Module::FindNote(NoteID& note, int& octave, float& cents, float& hz) noexcept
{
    const bool inner = inner_.Detected(note, octave, cents);
    hz = inner_.GetFreq();
    if (!periodFinder_.IsPitched())
        return inner;
    const float period = periodFinder_.GetPitchHz();
    if (!(period < kFinderLowNotesHz) || (inner && std::fabs(std::log2(hz / period)) < kFinderAgreement))
        return inner;
    NoteID lowNote{};
    int lowOctave = 0;
    float lowCents = 0.0f;
    const float scaled = period * 440.0f / referenceA4_.load(std::memory_order_relaxed);
    if (!TK::NoteFreq::Notes::Instance().FrequencyToNote(scaled, lowNote, lowOctave, lowCents))
        return inner;
    note = lowNote, octave = lowOctave, cents = lowCents, hz = period;
    return true;
}

void Module::ProcessDetected(float* out, int n, int note, int octave, float innerCents, float innerHz) noexcept
{
    const unsigned temperament = temperament_.load(std::memory_order_relaxed);
    const int rootKey = rootKey_.load(std::memory_order_relaxed);
    if (temperament != 0)
        MoveToClosestTemperedNote(note, octave, innerCents, temperament, rootKey);
    if (note != currentNote_ || octave != currentOctave_)
        NewTarget(note, octave, temperament, rootKey);

    bandPass_.Process(inputCopy_.data(), out, n);
    if (oscEnabled_.load(std::memory_order_relaxed))
        oscilloscope_.Capture(out, n, oscPoints_.load(std::memory_order_relaxed), oscPipe_);
    if (crossings_.Process(out, n, life_.SampleRate(), static_cast<float>(targetHz_)))
        measuredHz_.store(crossings_.FrequencyHz(), std::memory_order_relaxed);

    if (static_cast<float>(samplesSinceTarget_) < kStabilisationSeconds * life_.SampleRate()) {
        Fill(out, n, kNoNoteDisplay);
        restartSmoother_ = true;
    } else {
        if (std::fabs(crossings_.DeviationCents()) > 100.0f) {
            // The band-pass has lost the note: show the inner tuner's reading instead.
            const float offset = TemperamentOffsetCents(temperament, note, rootKey);
            Fill(out, n, std::clamp(innerCents / 100.0f, -1.0f, 1.0f) - offset / 100.0f);
            measuredHz_.store(innerHz, std::memory_order_relaxed);
        }
        Smooth(out, n);
    }
    if (samplesSinceTarget_ < std::numeric_limits<int>::max() - n)
        samplesSinceTarget_ += n;
}

void Module::NewTarget(int note, int octave, unsigned temperament, int rootKey) noexcept
{
    currentNote_ = note;
    currentOctave_ = octave;
    const int semitonesAboveC = PitchClass(note - kC);
    const double equalTempered = static_cast<double>(referenceA4_.load(std::memory_order_relaxed)) *
                                 std::exp2(octave + semitonesAboveC / 12.0 + 0.25 - 5.0);
    targetHz_ =
        equalTempered * std::pow(kCentRatio, static_cast<double>(TemperamentOffsetCents(temperament, note, rootKey)));
    DesignBandPass();
    crossings_.Restart();
    oscilloscope_.SetPeriod(static_cast<double>(life_.SampleRate()) / targetHz_);
    samplesSinceTarget_ = 0;
}

// (s/(Q·ω)) / (1 + s/(Q·ω) + s²/ω²): unity gain at the target.
void Module::DesignBandPass() noexcept
{
    const double w = 2.0 * std::numbers::pi * targetHz_;
    const double q = std::min(kBandPassQ, std::numbers::pi * targetHz_ * kBandPassRingSeconds);
    float b[3];
    float a[2];
    const auto qTerm = static_cast<float>(1.0 / (q * w));
    TK::Filter::Bilinear(b, a, 0.0f, qTerm, 0.0f, 1.0f, qTerm, static_cast<float>(1.0 / (w * w)), life_.SampleRate());
    bandPass_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

// A 2.25 Hz low-pass stepped 400 times a second and held in between.
void Module::Smooth(float* x, int n) noexcept
{
    if (restartSmoother_) {
        restartSmoother_ = false;
        smoother_.Reset(x[0]);
        smoother_.Process(x, &heldSmoothed_, 1);
    }
    for (int i = 0; i < n; ++i) {
        if (++smootherCounter_ >= smootherPeriod_) {
            smoother_.Process(x + i, &heldSmoothed_, 1);
            smootherCounter_ = 0;
        }
        x[i] = heldSmoothed_;
    }
}

void Module::FeedAndAverage(const float* x, int n) noexcept
{
    const int period = feedPeriod_.load(std::memory_order_relaxed);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        sum += x[i];
        if (++feedCounter_ >= period) {
            centsPipe_.Feed(x[i]);
            feedCounter_ = 0;
        }
    }
    meanDisplay_.store(sum / static_cast<float>(n), std::memory_order_relaxed);
}

int Module::FeedPeriod() const noexcept
{
    const float rate = std::min(decimationRate_.load(std::memory_order_relaxed), life_.SampleRate());
    return rate >= 1.0f ? std::max(1, static_cast<int>(life_.SampleRate() / rate)) : 1;
}

bool Module::Detected(NoteID& note, int& octave, float& cents) const noexcept
{
    const int found = found_.load(std::memory_order_relaxed);
    if (found < 0)
        return false;
    note = static_cast<NoteID>(PitchClass(found % kNotesPerOctave - transposition_.load(std::memory_order_relaxed)));
    octave = found / kNotesPerOctave;
    cents = meanDisplay_.load(std::memory_order_relaxed);
    return true;
}

void Module::Temperament(unsigned index) noexcept
{
    if (index >= kTemperamentCount)
        return;
    temperament_.store(index, std::memory_order_relaxed);
    retargetRequested_.store(true, std::memory_order_release);
}

void Module::RootKey(unsigned note) noexcept
{
    if (note >= kNoteCount)
        return;
    rootKey_.store(static_cast<int>(note), std::memory_order_relaxed);
    retargetRequested_.store(true, std::memory_order_release);
}

void Module::ReferenceA4(float hz) noexcept
{
    if (!(hz > 0.0f) || !std::isfinite(hz))
        return;
    referenceA4_.store(hz, std::memory_order_relaxed);
    inner_.ReferenceA(hz);
    retargetRequested_.store(true, std::memory_order_release);
}

void Module::Transposition(int semitones) noexcept { transposition_.store(semitones, std::memory_order_relaxed); }

void Module::OscEnabled(bool enabled) noexcept { oscEnabled_.store(enabled, std::memory_order_relaxed); }

void Module::OscNumPoints(int points) noexcept
{
    oscPoints_.store(static_cast<unsigned>(std::clamp(points, 1, static_cast<int>(kMaxOscPoints))),
                     std::memory_order_relaxed);
}

void Module::DecimationFreq(float perSecond) noexcept
{
    if (std::isnan(perSecond))
        return;
    decimationRate_.store(std::max(perSecond, 1.0f), std::memory_order_relaxed);
    feedPeriod_.store(FeedPeriod(), std::memory_order_relaxed);
}

void Module::TrimIn(float dB) noexcept { input_.Level(dB); }

} // namespace Vorn::Dorvek::FX::TWMO::TunerFine

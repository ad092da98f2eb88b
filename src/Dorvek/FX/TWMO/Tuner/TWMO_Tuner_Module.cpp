#include "Dorvek/FX/TWMO/Tuner/TWMO_Tuner_Module.h"

#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vorn::Dorvek::FX::TWMO::Tuner {

namespace {

constexpr float kLowPassHz = 1300.0f;
constexpr float kLowPassQ = 0.7f;
// Period units per oversampled step.
constexpr int32_t kUnitsPerStep = Module::kPeriodUnitsPerSample / 4;
// An interval stops growing here (about 12 s at 4 x 44.1 kHz): no sum below can overflow.
constexpr int32_t kMaxIntervalLength = (1 << 21) * kUnitsPerStep;

// 1000·max/min in integer arithmetic; a zero side never agrees.
int64_t RatioPerMille(int64_t a, int64_t b) noexcept
{
    const int64_t lo = std::min(a, b);
    const int64_t hi = std::max(a, b);
    return lo > 0 ? 1000 * hi / lo : std::numeric_limits<int64_t>::max();
}

// A sample count from seconds·rate, as the unsigned integer the comparisons use; anything
// negative or not a number counts as 0, anything too large as the largest count.
uint32_t SampleCount(double samples) noexcept
{
    if (!(samples > 0.0))
        return 0;
    if (samples >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(samples);
}

} // namespace

void Module::Initialize()
{
    lowPass_.Initialize();
    life_.Initialized();
    DesignLowPass();
}

void Module::Deinitialize()
{
    lowPass_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    DesignLowPass();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(std::max(n, 0));
    oversampled_.assign(static_cast<std::size_t>(life_.BlockLimit()) * kOversampling, 0.0f);
}

void Module::Reset() noexcept
{
    if (life_.IsInitialised())
        lowPass_.Reset();
}

void Module::DesignLowPass() noexcept
{
    if (!life_.Designable())
        return;
    float b[3];
    float a[2];
    TK::Filter::MakeRBJLowPass(b, a, 1.0f, kLowPassHz, kLowPassQ, kOversampling * life_.SampleRate());
    lowPass_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

void Module::Threshold(float dB) noexcept { openThreshold_.store(TK::Utils::dB2Linear(dB), std::memory_order_relaxed); }

void Module::ThresholdClose(float dB) noexcept
{
    closeThreshold_.store(TK::Utils::dB2Linear(dB), std::memory_order_relaxed);
}

void Module::FilterAgreement(unsigned k) noexcept { agreementRequired_.store(k, std::memory_order_relaxed); }

void Module::RefreshRate(float perSecond) noexcept
{
    if (perSecond > 0.0f)
        refreshRate_.store(perSecond, std::memory_order_relaxed);
}

void Module::DetectionHoldTime(float seconds) noexcept
{
    holdSeconds_.store(std::max(seconds, 0.0f), std::memory_order_relaxed);
}

void Module::ReferenceA(float hz) noexcept
{
    if (hz > 0.0f && std::isfinite(hz))
        referenceA_.store(hz, std::memory_order_relaxed);
}

void Module::Process(const float* in, int n) noexcept
{
    if (!life_.IsInitialised() || life_.BlockLimit() <= 0)
        return;
    // Blocks never exceed the size given to SetMaxBufferSize; a longer one is taken in pieces.
    for (int start = 0; start < n; start += life_.BlockLimit())
        ProcessChunk(in + start, std::min(life_.BlockLimit(), n - start));
}

void Module::ProcessChunk(const float* in, int n) noexcept
{
    GateAndOversample(in, n);
    const int count = n * kOversampling;
    lowPass_.Process(oversampled_.data(), oversampled_.data(), count);
    CountIntervals(count);

    samplesSinceRefresh_.fetch_add(n, std::memory_order_relaxed);
    const double holdSamples = static_cast<double>(life_.SampleRate()) * holdSeconds_.load(std::memory_order_relaxed);
    if (!gateOpen_ && samplesSinceGateClosed_ > SampleCount(holdSamples))
        period_.store(0, std::memory_order_relaxed);
}

void Module::GateAndOversample(const float* in, int n) noexcept
{
    const float open = openThreshold_.load(std::memory_order_relaxed);
    const float close = closeThreshold_.load(std::memory_order_relaxed);
    float* os = oversampled_.data();
    for (int i = 0; i < n; ++i) {
        const float x = in[i];
        const float level = std::fabs(x);
        if (!gateOpen_) {
            if (level > open) {
                gateOpen_ = true;
                samplesSinceGateClosed_ = 0;
            } else if (samplesSinceGateClosed_ < std::numeric_limits<uint32_t>::max()) {
                ++samplesSinceGateClosed_;
            }
        } else if (level < close) {
            gateOpen_ = false;
            samplesSinceGateClosed_ = 0;
        }
        // Zero-order hold: the low-pass that follows does the interpolation.
        os[0] = os[1] = os[2] = os[3] = x;
        os += kOversampling;
    }
}

void Module::CountIntervals(int count) noexcept
{
    const float* os = oversampled_.data();
    for (int i = 0; i < count; ++i) {
        if (completedIntervals_ == kIntervals) {
            Analyse();
            std::fill(std::begin(intervals_), std::end(intervals_), 0);
            completedIntervals_ = 0;
        }
        const float x = os[i];
        const bool nonNegative = x >= 0.0f;
        if (!previousNonNegative_ && nonNegative) {
            // The crossing lies this far past the previous value, as a share of the step.
            const float share = previous_ < 0.0f ? std::min(previous_ / (previous_ - x), 1.0f) : 0.0f;
            const auto before = static_cast<int32_t>(std::lround(share * static_cast<float>(kUnitsPerStep)));
            intervals_[completedIntervals_] = std::min(sinceCrossing_ + before, kMaxIntervalLength);
            sinceCrossing_ = kUnitsPerStep - before;
            ++completedIntervals_;
        } else if (sinceCrossing_ < kMaxIntervalLength) {
            sinceCrossing_ += kUnitsPerStep;
        }
        previousNonNegative_ = nonNegative;
        previous_ = x;
    }
}

// A period may hold several upward crossings (strong harmonics): find the smallest number
// of intervals w whose sum repeats, then average every window of w intervals.
//
// The sum must repeat over every window of w intervals, not only the first two: a low
// plucked string puts five or six crossings into a period, some of them nearly evenly
// spaced, and two neighbouring windows of one, two or four of those agree by chance
// (the first two windows of 127, 134, 434, 961, 140 differ by 8 per mille), which named
// the fifth or the twelfth above the string.
void Module::Analyse() noexcept
{
    const int* q = intervals_;
    int crossingsPerPeriod = 0;
    int64_t sumOfWindows = 0;
    for (int w = 1; w < kIntervals && crossingsPerPeriod == 0; ++w) {
        int64_t window = 0;
        for (int k = 0; k < w; ++k)
            window += q[k];
        const int64_t first = window;
        sumOfWindows = window;
        bool repeats = true;
        for (int p = 1; p + w <= kIntervals && repeats; ++p) {
            window += q[p + w - 1] - q[p - 1];
            repeats = RatioPerMille(first, window) <= 1000 + kAnalysisTolerancePerMille;
            sumOfWindows += window;
        }
        if (repeats)
            crossingsPerPeriod = w;
    }
    if (crossingsPerPeriod == 0)
        return;

    const int w = crossingsPerPeriod;
    const int windows = kIntervals + 1 - w;
    const int64_t period = sumOfWindows / windows;
    Accept(static_cast<int>(std::min<int64_t>(period, std::numeric_limits<int32_t>::max())));
}

void Module::Accept(int period) noexcept
{
    if (period <= 0)
        return;
    unsigned agreeing = 0;
    for (int entry : agreementHistory_)
        if (entry > 0 && RatioPerMille(period, entry) <= 1000 + kHistoryTolerancePerMille)
            ++agreeing;
    agreementHistory_[agreementWrite_] = period;
    agreementWrite_ = (agreementWrite_ + 1) % kHistory;
    if (agreeing < agreementRequired_.load(std::memory_order_relaxed))
        return;

    resultHistory_[resultWrite_] = period;
    resultWrite_ = (resultWrite_ + 1) % kHistory;
    int sorted[kHistory];
    std::copy(std::begin(resultHistory_), std::end(resultHistory_), sorted);
    std::nth_element(sorted, sorted + kHistory / 2, sorted + kHistory);
    period_.store(sorted[kHistory / 2], std::memory_order_relaxed);
}

bool Module::Detected(NoteID& note, int& octave, float& cents) const noexcept
{
    const float fs = life_.SampleRate();
    const double refreshSamples = static_cast<double>(fs) / refreshRate_.load(std::memory_order_relaxed);
    if (static_cast<uint32_t>(samplesSinceRefresh_.load(std::memory_order_relaxed)) > SampleCount(refreshSamples)) {
        const int period = period_.load(std::memory_order_relaxed);
        const float hz =
            period < 1 ? 0.0f : fs * static_cast<float>(kPeriodUnitsPerSample) / static_cast<float>(period);
        reportedHz_.store(hz, std::memory_order_relaxed);
        samplesSinceRefresh_.store(0, std::memory_order_relaxed);
    }
    // The note table is built for A = 440; scaling the frequency serves any reference.
    const float scaled =
        reportedHz_.load(std::memory_order_relaxed) * 440.0f / referenceA_.load(std::memory_order_relaxed);
    return TK::NoteFreq::Notes::Instance().FrequencyToNote(scaled, note, octave, cents);
}

} // namespace Vorn::Dorvek::FX::TWMO::Tuner

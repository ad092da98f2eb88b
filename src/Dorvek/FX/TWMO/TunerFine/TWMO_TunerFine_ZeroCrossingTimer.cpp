/*
 * Scans each block for sign changes, passes their interpolated times to AddCrossing, and
 * overwrites the block with the resulting deviation. The last sample, the stored times and the
 * offset carry over, so a period may span several blocks.
 */
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_ZeroCrossingTimer.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::TunerFine {

namespace {
// One cent as a frequency ratio, and its logarithm.
constexpr float kCentRatio = 1.0005778f;
const float kLogCentRatio = std::log(kCentRatio);
} // namespace

void ZeroCrossingTimer::Restart() noexcept
{
    count_ = 0;
    offset_ = -1;
}

void ZeroCrossingTimer::Reset() noexcept
{
    Restart();
    deviationCents_ = kNoMeasurementCents;
}

bool ZeroCrossingTimer::Process(float* x, int n, float sampleRate, float targetHz) noexcept
{
    bool measured = false;
    float previous = previousSample_;
    float display = std::clamp(deviationCents_ / 100.0f, -1.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
        const float current = x[i];
        bool crossed = false;
        // A sample of exactly 0 is counted once it is the previous one; its products with both
        // neighbours are 0, so the sign test never counts it again.
        if (previous == 0.0f)
            crossed = AddCrossing(static_cast<float>(offset_ + i), sampleRate, targetHz);
        else if (previous * current < 0.0f)
            crossed =
                AddCrossing(static_cast<float>(offset_ + i) + previous / (previous - current), sampleRate, targetHz);
        if (crossed) {
            measured = true;
            display = std::clamp(deviationCents_ / 100.0f, -1.0f, 1.0f);
        }
        x[i] = display;
        previous = current;
    }
    previousSample_ = previous;
    offset_ += n;
    return measured;
}

bool ZeroCrossingTimer::AddCrossing(float time, float sampleRate, float targetHz) noexcept
{
    // Dropping only the oldest time lets each further crossing complete a new, overlapping period.
    if (count_ == 3) {
        times_[0] = times_[1];
        times_[1] = times_[2];
        count_ = 2;
    }
    times_[count_++] = time;
    if (count_ < 3)
        return false;

    // Crossings at 10, 60 and 110 give 100 samples: 441 Hz at a rate of 44100, about +3.9 cents
    // from 440.
    const float period = times_[2] - times_[0];
    if (period > 0.0f) {
        frequencyHz_ = sampleRate / period;
        deviationCents_ = std::log(frequencyHz_ / targetHz) / kLogCentRatio;
    }
    // Times and offset move by the same amount, so later crossings in this block stay consistent
    // with the stored ones.
    for (float& t : times_)
        t -= static_cast<float>(offset_);
    offset_ = 0;
    return period > 0.0f;
}

} // namespace Vorn::Dorvek::FX::TWMO::TunerFine

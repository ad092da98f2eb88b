#include "Dorvek/TK/PitchDetector/TK_PitchDetector.h"

#include <algorithm>

namespace Vorn::Dorvek::TK::PitchDetector {

void Module::SetSampleRate(float fs)
{
    if (fs == sampleRate_)
        return;
    sampleRate_ = fs;
    if (fs != 0.0f) {
        ApplyMinHertz();
        ApplyMaxHertz();
    }
}

void Module::SetMaxHertz(float hz)
{
    maxHertz_ = hz;
    ApplyMaxHertz();
}

void Module::SetMinHertz(float hz)
{
    minHertz_ = hz;
    ApplyMinHertz();
}

namespace {
// Lags in samples from a frequency, held where an int can carry them; the core limits
// them further to its largest frame.
int LagFor(float samples) { return static_cast<int>(std::min(samples, 1.0e8f)); }
} // namespace

// Frequencies that are not positive (or not numbers) give no lag.
void Module::ApplyMaxHertz()
{
    if (sampleRate_ > 0.0f && maxHertz_ > 0.0f)
        core_.SetMinLag(LagFor(sampleRate_ / maxHertz_));
}

void Module::ApplyMinHertz()
{
    if (sampleRate_ > 0.0f && minHertz_ > 0.0f)
        core_.SetMaxLag(LagFor(2.0f * sampleRate_ / minHertz_));
}

void Module::SetMaxBufferSize(int n) { core_.SetMaxBufferSize(n); }

void Module::SetDownSampling(int k) { core_.SetDownSampleFactor(k); }

bool Module::IsPitched() const noexcept
{
    const float hz = GetPitchHz();
    return core_.GetPeriodicity() > periodicityThreshold_ && core_.GetRMS() > levelThreshold_ && maxHertz_ > hz &&
           hz > minHertz_;
}

} // namespace Vorn::Dorvek::TK::PitchDetector

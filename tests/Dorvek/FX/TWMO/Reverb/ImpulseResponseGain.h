#pragma once
// Magnitude of a system's response at one frequency, read off its impulse response: the
// single-bin DFT of the whole response, |H(f)| = Σ h[n]·e^(−jωn). The response must have
// died away within the span.

#include "Support/Measure.h"

#include <span>

namespace ImpulseResponseGain {

inline double GainDbAt(std::span<const float> impulseResponse, double hz)
{
    // AmplitudeAt scales a sine's bin to its amplitude (2/N·|X|); undo that.
    const double x = TestSupport::AmplitudeAt(impulseResponse, hz) * static_cast<double>(impulseResponse.size()) / 2.0;
    return TestSupport::ToDb(x);
}

} // namespace ImpulseResponseGain

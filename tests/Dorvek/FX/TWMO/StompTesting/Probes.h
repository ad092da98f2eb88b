#pragma once
// Measurements read off a running stomp: the delay a modulated delay line applies over
// time, the period of a modulation, the strongest resonance of an impulse response.

#include "Support/Signals.h"

#include <functional>
#include <span>
#include <vector>

namespace StompTesting {

// Feeds a click every `spacing` samples and finds, for each click, where its delayed copy
// comes out between minLag and maxLag samples later. A linearly interpolated delay spreads
// a click over two neighbouring samples in proportion to the fraction, so their centroid
// is the delay to a fraction of a sample. spacing must exceed maxLag.
std::vector<double> EchoDelays(const std::function<void(float*, int)>& process, int clicks, int spacing, int minLag,
                               int maxLag, int block = 128);

// Mean period in samples of a signal's rising crossings through `level`, over the span.
double MeanCrossingPeriod(std::span<const float> x, double level);

// Frequency of a slow modulation: the strongest component of a trace sampled at
// traceRate Hz (its mean removed), scanned between minHz and maxHz on a grid fine enough
// for rates well below 1 Hz.
double ModulationRateHz(std::span<const double> trace, double traceRate, double minHz, double maxHz);

// Frequency of the highest peak of the magnitude response of an impulse response,
// scanned between minHz and maxHz.
double ResonantPeakHz(std::span<const float> impulseResponse, double minHz, double maxHz, double fs = 44100.0);

} // namespace StompTesting

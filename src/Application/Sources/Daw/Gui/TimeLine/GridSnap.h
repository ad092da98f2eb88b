#pragma once
// The snap rule of the timeline: grid steps of P samples, step i covering the samples from
// lo = round(i P - P / 2) up to (not including) hi = round(lo + P), both rounded half to
// even, for i from 0 to N - 1. A sample in no step's span snaps nowhere.

#include <optional>

namespace GridSnap {

// The step position i P of the first step whose span holds the sample, found from s / P
// (its neighbours are tried too: the rounded spans may overlap or leave a gap of a
// sample); none when no step holds it (before the first step's span, beyond the last, or
// not a number).
std::optional<float> snappedStep(float sample, float step, long steps);

} // namespace GridSnap

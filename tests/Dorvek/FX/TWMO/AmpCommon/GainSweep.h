#pragma once
// Shared check for the amps' gain knobs: sweeping a gain from 0.3 down to 0 while a note
// plays leaves the model silent soon after, with no tail ringing on at a knob end.

#include "Support/Measure.h"
#include "Support/RunningModel.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>

namespace TestSupport {

template <class T>
void ExpectSilentAfterSweepingDown(RunningModel<T>& amp, const std::function<void(T&, float)>& gain)
{
    const auto note = Sine(220.0, 0.5, 128);
    gain(*amp, 0.3f);
    amp.Render(Sine(220.0, 0.5, 4410));
    for (int step = 30; step >= 0; --step) {
        gain(*amp, 0.01f * static_cast<float>(step));
        amp.Render(note);
    }
    const auto out = amp.Render(Sine(220.0, 0.5, 22050));
    EXPECT_LT(Peak(std::span<const float>(out).subspan(8820)), 1e-6);
}

} // namespace TestSupport

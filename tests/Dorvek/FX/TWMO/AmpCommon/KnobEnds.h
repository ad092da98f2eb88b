#pragma once
// Shared check for the amps' tone stacks: with every combination of knob ends the model
// stays stable, so after the input stops nothing keeps ringing at 22.05 kHz (where a pole
// left on z = -1 would alternate for ever) and the rest of the tail dies away.

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

namespace TestSupport {

template <class T>
using KnobSetter = std::function<void(T&, float)>;

template <class T>
void ExpectQuietTailAtEveryKnobEnd(const std::vector<KnobSetter<T>>& knobs, int tailFrames = 22050)
{
    const size_t combos = size_t{1} << knobs.size();
    for (size_t c = 0; c < combos; ++c) {
        RunningModel<T> amp;
        for (size_t k = 0; k < knobs.size(); ++k)
            knobs[k](*amp, (c >> k) & 1 ? 1.0f : 0.0f);
        amp.Render(WhiteNoise(0.5, 4410));
        const auto tail = amp.Render(Constant(tailFrames, 0.0f));
        const std::span<const float> late = std::span<const float>(tail).subspan(static_cast<size_t>(tailFrames / 2));
        EXPECT_LT(AmplitudeAt(late, 22050.0), 1e-7) << "knob ends, combination " << c;
        EXPECT_LT(Peak(late), 1e-4) << "knob ends, combination " << c;
    }
}

} // namespace TestSupport

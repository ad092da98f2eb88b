#pragma once
// The studio trace's cents scale: readings near the note spread out, far ones squeeze in.
// Inside ±10 cents the curve is linear (±5 cents at a quarter of the scale), beyond it each
// doubling of the distance adds a quarter, up to ±1.3305 at ±100 cents and flat past that.

#include "Dorvek/TK/TK_LinearInterpCurve.h"

namespace Pitchwise {

class CentsScale {
public:
    static constexpr unsigned kPoints = 81;
    // The points of the scale from the middle to the ±40 cent lines.
    static constexpr float kScalePoints = 108, kTallScalePoints = 128;

    CentsScale();
    // The curve's value for a reading in cents; non-finite readings sit on the middle.
    float curve(float cents) const;
    // How far above the middle the reading is drawn, for a scale of `scale` points.
    float offset(float cents, float scale) const { return scale * curve(cents); }

private:
    Vorn::Dorvek::TK::LinearInterpCurve curve_;
};

} // namespace Pitchwise

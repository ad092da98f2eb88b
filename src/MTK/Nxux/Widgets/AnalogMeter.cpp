/*
 * Turns a value from 0 to 1 into a rotation of the whole view. A value arrives directly or through
 * timered, which moves one spring step toward the target.
 */
#include "MTK/Nxux/Widgets/AnalogMeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Platform::UI;

float SpringMath::process(float target)
{
    // A step is one call, whatever time has passed. From rest with the default constants and
    // target 1, position goes 0.5, 0.5, 0.75.
    velocity = velocity + spring * (target - position) / mass - damping * velocity / mass;
    position += velocity;
    return position;
}

float AnalogMeter::needleDegrees() const
{
    return degreesLeft_ + std::max(currentMeter_, 0.0f) * (degreesRight_ - degreesLeft_);
}

void AnalogMeter::setMeterPosition(float position)
{
    if (!std::isfinite(position))
        return;
    position = std::clamp(position, 0.0f, 1.0f);
    if (position == currentMeter_)
        return;
    currentMeter_ = position;
    const auto radians = static_cast<float>(static_cast<double>(needleDegrees()) / 180.0 * std::numbers::pi);
    // Applied to the needle: along y by the pivot's distance, turned, then along y again.
    setTransform(AffineTransform::translation(0, rotationOffset_)
                     .concat(AffineTransform::rotation(radians))
                     .concat(AffineTransform::translation(0, displaceOffset_)));
}

void AnalogMeter::timered() { setMeterPosition(hunter_.process(target_)); }

void AnalogMeter::awakeFromLayout()
{
    degreesLeft_ = -90;
    degreesRight_ = 90;
    target_ = 0;
    // No clamped position equals -1, so the call below gets past the equality test and sets the
    // transform.
    currentMeter_ = -1;
    setMeterPosition(1.0f);
    setUserInteractionEnabled(true);
}

#pragma once
// A needle meter: the whole view is the needle, turned between two angles about a pivot
// below it as its value goes from 0 to 1. SpringMath is a mass-spring-damper the meter can
// step toward a target for smoothed motion.

#include "MTK/Nxux/Widgets/UXButton.h"

struct SpringMath {
    float mass = 10, damping = 15, spring = 5;
    float velocity = 0, position = 0;

    void resetValues() { *this = SpringMath(); }
    // One step toward the target; the new position.
    float process(float target);
};

class AnalogMeter : public UXButton {
public:
    std::string className() const override { return "AnalogMeter"; }

    float value() const override { return currentMeter_; }
    void setValue(float value) override { setMeterPosition(value); }
    // Clamped to 0 to 1; an equal position changes nothing.
    void setMeterPosition(float position);
    // One spring step toward the target.
    void timered();
    void setTarget(float target) { target_ = target; }

    void setDegreesLeft(float degrees) { degreesLeft_ = degrees; }
    void setDegreesRight(float degrees) { degreesRight_ = degrees; }
    void setDisplaceOffset(float offset) { displaceOffset_ = offset; }
    void setRotationOffset(float offset) { rotationOffset_ = offset; }
    float degreesLeft() const { return degreesLeft_; }
    float degreesRight() const { return degreesRight_; }
    float displaceOffset() const { return displaceOffset_; }
    float rotationOffset() const { return rotationOffset_; }
    // The angle the needle points at now, in degrees.
    float needleDegrees() const;

    void awakeFromLayout() override;

private:
    float currentMeter_ = -1, target_ = 0;
    float degreesLeft_ = -90, degreesRight_ = 90, displaceOffset_ = 0, rotationOffset_ = 0;
    SpringMath hunter_;
};

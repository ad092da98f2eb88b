#pragma once
// A view that shows only a centred circle of its content: the diameter is a fraction of the
// view's width, centred in its bounds (the tape on a reel). A change of less than 0.01
// keeps the circle as it is.

#include "Platform/UI/Views/View.h"

class CircleCropView : public Platform::UI::View {
public:
    static constexpr float kUnset = -1.0f;

    CircleCropView();
    std::string className() const override { return "CircleCropView"; }

    void applyDiameter(float fraction);
    // The fraction applied last; -1 before the first.
    float currentDiameter() const { return currentDiameter_; }
    // The circle in the view's own coordinates.
    Platform::UI::Rect circle() const;

    std::optional<Platform::UI::Path> contentClipPath() const override;

private:
    float currentDiameter_ = kUnset;
};

#pragma once
// One handle of the ruler's loop or punch region: a right-angled triangle in the bottom
// corner on its outer side (legs of 17 points on the phone, 24 on the tablet), the rest
// transparent, catching touches.

#include "Platform/UI/Views/View.h"

class LoopHandleView : public Platform::UI::View {
public:
    LoopHandleView(bool isLeft, bool tablet);

    std::string className() const override { return "LoopHandleView"; }

    bool isLeft() const { return isLeft_; }
    Platform::UI::Color fillColor() const { return fillColor_; }
    void setFillColor(Platform::UI::Color color);
    float legLength() const { return tablet_ ? 24.0f : 17.0f; }
    // The triangle in the handle's own coordinates.
    Platform::UI::Path trianglePath() const;

    void draw(Platform::UI::Canvas& canvas) override;

private:
    bool isLeft_, tablet_;
    Platform::UI::Color fillColor_;
};

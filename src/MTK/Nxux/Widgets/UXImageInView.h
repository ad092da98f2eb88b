#pragma once
// A view that draws one image, at its natural size, with its top-left corner at a point.
// Moving the point asks for no redraw: the owner redraws when it is ready.

#include "Platform/UI/Views/View.h"

class UXImageInView : public Platform::UI::View {
public:
    std::string className() const override { return "UXImageInView"; }

    void setMpImageToDraw(const Platform::UI::Image& image);
    const Platform::UI::Image& mpImageToDraw() const { return image_; }
    void setMDrawingPoint(Platform::UI::Point point) { point_ = point; }
    Platform::UI::Point mDrawingPoint() const { return point_; }

    bool canBecomeFirstResponder() const override { return true; }
    void draw(Platform::UI::Canvas& canvas) override;

private:
    Platform::UI::Image image_;
    Platform::UI::Point point_;
};

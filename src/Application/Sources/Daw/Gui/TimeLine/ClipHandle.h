#pragma once
// A corner handle of a selected clip: a triangle in a 24-point square at its outer corner.
// The bottom ones (trims) are rounded at the clip's corner and carry three grip lines; the
// top ones set the fades.

#include "Platform/UI/Views/View.h"

class ClipHandle : public Platform::UI::View {
public:
    enum Type { kBottomLeft = 0, kBottomRight = 1, kTopLeft = 2, kTopRight = 3 };
    static constexpr float kSize = 30;
    static constexpr float kShape = 24;

    explicit ClipHandle(Type type);
    static std::shared_ptr<ClipHandle> make(Type type, const Platform::UI::Rect& frame);

    Type handleType() const { return type_; }
    // The shape's square in the handle.
    Platform::UI::Point shapeOrigin() const;

    void draw(Platform::UI::Canvas& canvas) override;

private:
    Type type_;
};

#pragma once
// An offscreen bitmap of a size in points at a scale, starting transparent, with a Canvas
// that draws into it; makeImage takes a copy of what was drawn.

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Geometry/Size.h"

#include <memory>

namespace Platform::UI {

class ImageContext {
public:
    struct Body;

    ImageContext(Size points, float scale);
    ~ImageContext();
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    Canvas& canvas();
    Image makeImage() const;
    Size size() const { return size_; }
    float scale() const { return scale_; }

private:
    Size size_;
    float scale_;
    std::unique_ptr<Body> body_;
    std::unique_ptr<Canvas> canvas_;
};

} // namespace Platform::UI

#pragma once
// Draws in points onto a bitmap (an ImageContext) or the window. State (transform, clip,
// alpha) is pushed with save and popped with restore.

#include "Platform/UI/Drawing/AttributedText.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Geometry/AffineTransform.h"
#include "Platform/UI/Geometry/Color.h"
#include "Platform/UI/Geometry/Rect.h"

#include <memory>
#include <string>

namespace Platform::UI {

enum class TextAlignment { Left, Center, Right };

// A soft shadow under what is drawn: the shape moved by the offset, blurred over about the
// blur radius (points) and filled with the colour.
struct Shadow {
    Point offset;
    float blur = 0;
    Color color;
};

class Canvas {
public:
    struct Body;

    explicit Canvas(std::unique_ptr<Body> body);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void save();
    void restore();
    void translate(float x, float y);
    void concat(const AffineTransform& transform);
    void clipToRect(const Rect& rect);
    // Keeps only what lies inside the path as well.
    void clipToPath(const Path& path);
    bool clipIsEmpty() const;
    // The box of what may still be drawn, in the current coordinates (whole points, rounded
    // outwards): a view much larger than the window draws only that part.
    Rect clipBounds() const;
    void multiplyAlpha(float alpha);

    void fillRect(const Rect& rect, Color color);
    void fillPath(const Path& path, Color color);
    // From `top` at the rectangle's top edge to `bottom` at its bottom edge.
    void fillRectVerticalGradient(const Rect& rect, Color top, Color bottom);
    void strokePath(const Path& path, Color color, float width);
    // The same, over a shadow of what they draw.
    void fillPath(const Path& path, Color color, const Shadow& shadow);
    void strokePath(const Path& path, Color color, float width, const Shadow& shadow);
    // Stretched to the rectangle; a nine-slice image keeps its caps.
    void drawImage(const Image& image, const Rect& rect);
    // Vertically centred in the rectangle, on one line.
    void drawText(const AttributedText& text, const Rect& rect, TextAlignment alignment);
    void drawText(const std::string& text, const Font& font, Color color, const Rect& rect, TextAlignment alignment);

    Body& body() { return *body_; }

private:
    std::unique_ptr<Body> body_;
};

} // namespace Platform::UI

/*
 * Collects lines, curves and shapes in a JUCE path and answers questions about the result. Each
 * call passes its points on to the one path in the body, so the order of calls decides the
 * outline: lines and curves continue from where the last call ended.
 */
#include "Platform/UI/Drawing/Path.h"

#include "Platform/UI/Juce/PathBody.h"

#include <cmath>

namespace Platform::UI {

Path::Path() : body_(std::make_unique<Body>()) {}
Path::~Path() = default;
// Copies the body itself, so changing one path never alters the other.
Path::Path(const Path& other) : body_(std::make_unique<Body>(*other.body_)) {}
Path& Path::operator=(const Path& other)
{
    *body_ = *other.body_;
    return *this;
}

void Path::moveTo(Point p) { body_->path.startNewSubPath(p.x, p.y); }
void Path::lineTo(Point p) { body_->path.lineTo(p.x, p.y); }
void Path::quadTo(Point c, Point e) { body_->path.quadraticTo(c.x, c.y, e.x, e.y); }
void Path::cubicTo(Point c1, Point c2, Point e) { body_->path.cubicTo(c1.x, c1.y, c2.x, c2.y, e.x, e.y); }
void Path::close() { body_->path.closeSubPath(); }
void Path::addRect(const Rect& r) { body_->path.addRectangle(r.minX(), r.minY(), r.width(), r.height()); }
void Path::addRoundedRect(const Rect& r, float radius)
{
    body_->path.addRoundedRectangle(r.minX(), r.minY(), r.width(), r.height(), radius);
}
void Path::addEllipse(const Rect& r) { body_->path.addEllipse(r.minX(), r.minY(), r.width(), r.height()); }

void Path::addArc(Point centre, float radius, float fromRadians, float toRadians)
{
    // JUCE measures angles clockwise from twelve o'clock; ours start at three o'clock.
    const float quarter = static_cast<float>(M_PI / 2.0);
    // The quarter turn converts the angles: 0 to half pi becomes half pi to pi, from three o'clock
    // down to six. The final true starts a new sub-path, so no line joins the arc to earlier
    // points.
    body_->path.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, fromRadians + quarter, toRadians + quarter,
                              true);
}

Rect Path::bounds() const
{
    const auto b = body_->path.getBounds();
    return {b.getX(), b.getY(), b.getWidth(), b.getHeight()};
}

bool Path::contains(Point p) const { return body_->path.contains(p.x, p.y); }
bool Path::isEmpty() const { return body_->path.isEmpty(); }

} // namespace Platform::UI

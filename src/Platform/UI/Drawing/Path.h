#pragma once
// A vector outline in points, drawn by a Canvas. Value semantics.

#include "Platform/UI/Geometry/Point.h"
#include "Platform/UI/Geometry/Rect.h"

#include <memory>

namespace Platform::UI {

class Path {
public:
    struct Body;

    Path();
    ~Path();
    Path(const Path& other);
    Path& operator=(const Path& other);

    void moveTo(Point p);
    void lineTo(Point p);
    void quadTo(Point control, Point end);
    void cubicTo(Point control1, Point control2, Point end);
    void close();
    void addRect(const Rect& r);
    void addRoundedRect(const Rect& r, float radius);
    void addEllipse(const Rect& r);
    // An arc around `centre` from one angle to another (radians, clockwise on screen).
    void addArc(Point centre, float radius, float fromRadians, float toRadians);

    Rect bounds() const;
    bool contains(Point p) const;
    bool isEmpty() const;
    const Body& body() const { return *body_; }

private:
    std::unique_ptr<Body> body_;
};

} // namespace Platform::UI

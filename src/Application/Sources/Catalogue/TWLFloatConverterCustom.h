#pragma once

// Maps one float to another through a table of points, linearly between them and flat beyond
// both ends; the screens turn a signal level into a fader or meter position with it.

#include <map>
#include <vector>

class FloatConverterCustom {
public:
    struct ScalePoint {
        float x;
        float y;
    };

    // Copies the map's pairs in ascending key order, the key as x and the value as y. The map
    // should hold at least one point; a converter without points converts everything to 0.
    explicit FloatConverterCustom(const std::map<float, float>& points);

    // Below the first point its y, above the last point its y, in between the straight line
    // through the two neighbouring points. One bisection and one division; no allocation.
    float Convert(float x) const;

private:
    std::vector<ScalePoint> mPoints;
};

/*
 * The constructor flattens the map into a vector whose ascending x order Convert's binary search
 * relies on; nothing sorts it again.
 */
#include "Application/Sources/Catalogue/TWLFloatConverterCustom.h"

#include <algorithm>

FloatConverterCustom::FloatConverterCustom(const std::map<float, float>& points)
{
    mPoints.reserve(points.size());
    for (const auto& [x, y] : points)
        mPoints.push_back({x, y});
}

float FloatConverterCustom::Convert(float x) const
{
    if (mPoints.empty())
        return 0.0f;
    // Written so that a NaN also takes the first point's y.
    if (!(x > mPoints.front().x))
        return mPoints.front().y;
    const auto upper = std::lower_bound(mPoints.begin(), mPoints.end(), x,
                                        [](const ScalePoint& p, float value) { return p.x < value; });
    if (upper == mPoints.end())
        return mPoints.back().y;
    // Valid because x is above the first point, so the search cannot return begin().
    const auto lower = upper - 1;
    // Map keys are unique, so the divisor is not zero. Points (0, 0) and (10, 2) turn 5 into 1.
    return lower->y + (upper->y - lower->y) * (x - lower->x) / (upper->x - lower->x);
}

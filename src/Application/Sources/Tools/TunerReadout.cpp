/*
 * Turns a reading in cents into a position on a segmented bar and moves the shown position toward
 * it, one call at a time. The shown position lives between calls, and a sentinel value marks it as
 * hidden.
 */
#include "Application/Sources/Tools/TunerReadout.h"

#include <algorithm>
#include <cmath>

TunerScale TunerScale::panel()
{
    const auto window = static_cast<float>(50.0 / 11.0);
    return {window, window, 10};
}

TunerScale TunerScale::mini(bool standardTablet)
{
    if (standardTablet)
        return {static_cast<float>(50.0 / 11.0), static_cast<float>(50.0 / 6.0), 5};
    return {static_cast<float>(50.0 / 23.0), static_cast<float>(50.0 / 12.0), 11};
}

float TunerReadout::targetFor(float cents) const
{
    // Leaving the window adds a whole segment at once. On the panel scale 10 cents gives 10 + 1 +
    // 5.45 / 4.55, about 12.2.
    if (cents > scale_.window)
        return scale_.middle + 1 + (cents - scale_.window) / scale_.step;
    if (cents < -scale_.window)
        return scale_.middle - 1 - (-cents - scale_.window) / scale_.step;
    return scale_.middle;
}

void TunerReadout::step(float cents, bool detected, const TunerReadoutViews& views)
{
    if (!detected) {
        for (const auto& arrow : {views.leftArrow, views.rightArrow})
            if (arrow)
                arrow->setHidden(true);
        actual_ = kHidden;
        return;
    }
    target_ = targetFor(cents);
    // From 10 toward 12.2 the steps show 10.9, 11.8 and 12.2; min and max stop the glide from
    // overshooting.
    if (actual_ == kHidden)
        actual_ = target_;
    else if (actual_ < target_)
        actual_ = static_cast<float>(std::min(static_cast<double>(actual_) + kGlidePerStep, double{target_}));
    else if (actual_ > target_)
        actual_ = static_cast<float>(std::max(static_cast<double>(actual_) - kGlidePerStep, double{target_}));
    // Exactly at the middle both arrows show.
    if (views.leftArrow)
        views.leftArrow->setHidden(actual_ > scale_.middle);
    if (views.rightArrow)
        views.rightArrow->setHidden(actual_ < scale_.middle);
    if (views.bar)
        views.bar->setValue(std::round(actual_));
}

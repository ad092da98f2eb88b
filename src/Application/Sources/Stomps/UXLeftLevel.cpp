/*
 * Places the clip view of a level so that the segments up to the current position show.
 */
#include "Application/Sources/Stomps/UXLeftLevel.h"

#include "Platform/UI/Views/ImageView.h"

#include <algorithm>

using Platform::UI::Rect;

void UXLeftLevel::displaceFilmForCurrentValue()
{
    UXLevel::displaceFilmForCurrentValue();
    auto* strip = stripView();
    auto* clip = litView();
    if (!strip || !clip || filmCount() <= 0)
        return;
    const float s = static_cast<float>(segmentLength());
    const float k = static_cast<float>(std::clamp(static_cast<int>(position()), 0, filmCount() - 1));
    const Rect f = strip->frame(), w = clip->frame();
    strip->setFrame(Rect(f.minX(), 0, f.width(), f.height()));
    // With 10 films, segments of 8 and position 3, the clip runs from -24 with width 32; the
    // vertical one starts at 48 with height 32.
    if (isRight())
        clip->setFrame(Rect(-s * k, w.minY(), s * (k + 1), w.height()));
    else
        clip->setFrame(Rect(w.minX(), s * (static_cast<float>(filmCount() - 1) - k), w.width(), s * (k + 1)));
}

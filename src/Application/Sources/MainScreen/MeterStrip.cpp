/*
 * Draws meter pictures as plain filled rectangles. One helper paints a row or column of segments
 * in a single colour, and it is called three times: all lit, one unlit, all unlit.
 */
#include "Application/Sources/MainScreen/MeterStrip.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/ImageContext.h"

using namespace Platform::UI;

namespace {

Image segmentsImage(Size frame, int segments, bool vertical, Color colour)
{
    constexpr float kScale = 2;
    const float length = (vertical ? frame.height : frame.width) / static_cast<float>(segments);
    ImageContext image(frame, kScale);
    for (int s = 0; s < segments; ++s) {
        const float at = length * static_cast<float>(s);
        // Half a point is left free at both ends, giving a one point gap between neighbours: 88
        // points in 11 segments gives steps of 8, with the first bar running from 0.5 to 7.5.
        image.canvas().fillRect(vertical ? Rect(0, at + 0.5f, frame.width, length - 1)
                                         : Rect(at + 0.5f, 0, length - 1, frame.height),
                                colour);
    }
    return image.makeImage();
}

} // namespace

// The segment count must be at least 1, as the length is divided by it.
MeterStrip MakeMeterStrip(Size frame, int segments)
{
    const Color off = Color::rgba(0.1f, 0.16f, 0.1f), lit = Color::rgba(0.3f, 0.95f, 0.3f);
    const bool vertical = frame.height > frame.width;
    const Size one = vertical ? Size{frame.width, frame.height / static_cast<float>(segments)}
                              : Size{frame.width / static_cast<float>(segments), frame.height};
    return {segmentsImage(frame, segments, vertical, lit), segmentsImage(one, 1, vertical, off),
            segmentsImage(frame, segments, vertical, off)};
}

#include "Application/Sources/MainScreen/MeterStrip.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/ImageContext.h"

using namespace Platform::UI;

MeterStrip MakeMeterStrip(Size frame, int segments)
{
    constexpr float kScale = 2;
    const Color off = Color::rgba(0.1f, 0.16f, 0.1f), lit = Color::rgba(0.3f, 0.95f, 0.3f);
    const float segment = frame.height / static_cast<float>(segments);
    const int frames = segments + 1;
    ImageContext film({frame.width, frame.height * static_cast<float>(frames)}, kScale);
    for (int k = 0; k < frames; ++k)
        for (int s = 0; s < segments; ++s) {
            const float top = frame.height * static_cast<float>(k) + frame.height - segment * static_cast<float>(s + 1);
            film.canvas().fillRect(Rect(0, top + 0.5f, frame.width, segment - 1), s < k ? lit : off);
        }
    ImageContext sample(frame, kScale);
    sample.canvas().fillRect(Rect(Point{}, frame), off);
    return {film.makeImage(), sample.makeImage()};
}

// Level and bar strips: a one-segment sample and N segments going from green through amber
// to red; a "left" strip (the left wing of a meter) runs backwards, red at its left end.

#include "Painters.h"

namespace ArtGen {

using namespace Platform::UI;

namespace {

Color segmentColor(int index, int count)
{
    const float at = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
    if (at < 0.6f)
        return Color::rgba(0.15f, 0.85f, 0.25f);
    if (at < 0.85f)
        return Color::rgba(0.98f, 0.70f, 0.08f);
    return Color::rgba(0.95f, 0.15f, 0.10f);
}

void drawSegment(Canvas& canvas, const Rect& r, Color color)
{
    canvas.fillRect(r, Color::white(0.08f));
    Path lit;
    lit.addRoundedRect(Rect(r.minX() + 1, r.minY() + 1, r.width() - 2, r.height() - 2), 1.5f);
    canvas.fillPath(lit, color);
}

} // namespace

Painted paintStrip(const ArtEntry& entry)
{
    const int n = entry.spec.at("segments").get<int>();
    const std::string direction = entry.spec.value("direction", entry.family == "bar" ? "right" : "up");
    const float w = entry.width, h = entry.height;
    Image sample = drawImage(w, h, [&](Canvas& canvas) { drawSegment(canvas, Rect(0, 0, w, h), segmentColor(0, n)); });
    const bool vertical = direction == "up";
    const float fw = w * (vertical ? 1.0f : static_cast<float>(n)), fh = h * (vertical ? static_cast<float>(n) : 1.0f);
    Image strip = drawImage(fw, fh, [&](Canvas& canvas) {
        for (int i = 0; i < n; ++i) {
            const float fi = static_cast<float>(i);
            Rect r = vertical ? Rect(0, fh - (fi + 1) * h, w, h) : Rect(fi * w, 0, w, h);
            if (direction == "left")
                r = Rect(fw - (fi + 1) * w, 0, w, h);
            drawSegment(canvas, r, segmentColor(i, n));
        }
    });
    return {{entry.outputs[0], sample}, {entry.outputs[1], strip}};
}

} // namespace ArtGen

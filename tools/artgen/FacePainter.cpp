// Panel faces drawn from the generated layouts: the enclosure, the model's name, a well
// under each control and the catalogue's row name under it.

#include "Painters.h"

namespace ArtGen {

using namespace Platform::UI;

namespace {

// The array holds x, y, width and height in that order, and must have all four as numbers.
Rect rectOf(const nlohmann::json& value)
{
    return Rect(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>());
}

} // namespace

// Later shapes cover earlier ones, so the order matters: enclosure, screws, title, wells, then
// captions, which stay readable where they meet a well.
Painted paintFace(const ArtEntry& entry)
{
    const float w = entry.width, h = entry.height;
    const Color enclosure = colorOf(entry.spec.value("enclosure", nlohmann::json()), Color::white(0.5f));
    // The ink is derived from the enclosure's colour, so title and captions keep their contrast
    // when a layout changes that colour.
    const Color ink = inkOn(enclosure);
    const bool amp = entry.spec.value("style", "") == "amp";
    return {{entry.outputs[0], drawImage(w, h, [&](Canvas& canvas) {
                 Path box;
                 // A stroke lies half on each side of its path; the inset of 1 keeps the outline,
                 // 2 wide, inside the image.
                 box.addRoundedRect(Rect(1, 1, w - 2, h - 2), amp ? 4.0f : 12.0f);
                 canvas.fillPath(box, enclosure);
                 canvas.strokePath(box, mix(enclosure, Color::white(0), 0.5f), 2);
                 if (!amp)
                     for (const Point screw :
                          {Point{10, 10}, Point{w - 10, 10}, Point{10, h - 10}, Point{w - 10, h - 10}}) {
                         Path head;
                         head.addEllipse(Rect(screw.x - 3, screw.y - 3, 6, 6));
                         canvas.fillPath(head, Color::white(0.7f));
                     }
                 drawCaption(canvas, entry.spec.value("title", ""), "system-bold", 15, ink, Rect(8, 6, w - 16, 20));
                 // The wells take the enclosure's own hue, 35% of the way to black, and are laid
                 // on at 0.6 opacity below.
                 const Color well = mix(enclosure, Color::white(0), 0.35f);
                 for (const auto& item : entry.spec.value("wells", nlohmann::json::array())) {
                     const Rect r = rectOf(item["frame"]);
                     const std::string kind = item.value("kind", "");
                     Path shape;
                     // Round controls get an ellipse 3 larger on each side, others a rounded box 2
                     // larger, so a rim stays visible around the control. A dial framed at 10, 10,
                     // 40, 40 gets a well at 7, 7, 46, 46.
                     if (kind == "dial" || kind == "foot")
                         shape.addEllipse(Rect(r.minX() - 3, r.minY() - 3, r.width() + 6, r.height() + 6));
                     else
                         shape.addRoundedRect(Rect(r.minX() - 2, r.minY() - 2, r.width() + 4, r.height() + 4), 3);
                     canvas.fillPath(shape, well.withAlpha(0.6f));
                 }
                 for (const auto& item : entry.spec.value("captions", nlohmann::json::array()))
                     drawCaption(canvas, item.value("text", ""), "system-bold", 9, ink, rectOf(item["frame"]));
             })}};
}

} // namespace ArtGen

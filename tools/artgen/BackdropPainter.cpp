// Backgrounds and splash screens: a vertical gradient in the entry's colour with brushed
// lines; splashes carry the product name.

#include "Painters.h"

#include "SplitMix64.h"

namespace ArtGen {

using namespace Platform::UI;

Painted paintBackdrop(const ArtEntry& entry)
{
    const float w = entry.width, h = entry.height;
    // The sequence starts from the entry's name. The fallback grey is drawn even when a colour is
    // given, so the lines below get the same values either way.
    ArtKit::SplitMix64 random(entry.name);
    const Color base = colorOf(entry.spec.value("color", nlohmann::json()), Color::white(random.between(0.1f, 0.25f)));
    return {{entry.outputs[0], drawImage(w, h, [&](Canvas& canvas) {
                 constexpr int bands = 16;
                 for (int i = 0; i < bands; ++i) {
                     // Runs from 0 to 1 across the 16 bands, so the last is mixed at 0.6. Each
                     // band is a point taller than its share, and the next covers the overlap,
                     // leaving no seams.
                     const float t = static_cast<float>(i) / static_cast<float>(bands - 1);
                     canvas.fillRect(Rect(0, h * static_cast<float>(i) / bands, w, h / bands + 1),
                                     mix(base, Color::white(0.02f), t * 0.6f));
                 }
                 for (int i = 0; i < 48; ++i) {
                     Path line;
                     const float y = random.between(0, h);
                     line.moveTo({0, y});
                     line.lineTo({w, y + random.between(-4, 4)});
                     canvas.strokePath(line, Color::white(random.between(0.3f, 0.7f), 0.06f), 1);
                 }
                 // The caption sits in the middle fifth of the height; a 480 by 320 splash gets a
                 // size of 32.
                 if (entry.family == "splash")
                     drawCaption(canvas, entry.spec.value("caption", "Tonewell"), "system-bold", std::min(w, h) * 0.1f,
                                 Color::white(0.92f), Rect(0, h * 0.4f, w, h * 0.2f));
             })}};
}

} // namespace ArtGen

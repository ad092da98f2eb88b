// Digit fonts: one image per printable character (32 to 126) in fixed DejaVu Sans Mono
// cells, named prefix + character code, and the arrows prefix + "up" and prefix + "down".

#include "Painters.h"

namespace ArtGen {

using namespace Platform::UI;

// An output name is expected to begin with the entry's own name; what follows it is the suffix
// that decides the picture, so "f65" of an entry "f" leaves "65".
Painted paintDigits(const ArtEntry& entry)
{
    const float w = entry.width, h = entry.height;
    const Color ink = colorOf(entry.spec.value("color", nlohmann::json()), Color::white(0.95f));
    // A font size missing from the entry follows the cell: a cell 20 high gives 16.
    const float fontSize = entry.spec.value("fontSize", h * 0.8f);
    Painted out;
    for (const std::string& name : entry.outputs) {
        const std::string suffix = name.substr(entry.name.size());
        out.emplace_back(name, drawImage(w, h, [&](Canvas& canvas) {
                             if (suffix == "up" || suffix == "down") {
                                 const bool up = suffix == "up";
                                 Path arrow;
                                 // The y axis grows downward, so the up arrow has its base at 0.7
                                 // of the height and its tip above it at 0.25.
                                 arrow.moveTo({w * 0.2f, up ? h * 0.7f : h * 0.3f});
                                 arrow.lineTo({w * 0.8f, up ? h * 0.7f : h * 0.3f});
                                 arrow.lineTo({w * 0.5f, up ? h * 0.25f : h * 0.75f});
                                 arrow.close();
                                 canvas.fillPath(arrow, ink);
                             } else {
                                 // The suffix is a decimal character code: "65" gives 'A'.
                                 // std::stoi throws on a suffix that does not start with a number.
                                 const char c = static_cast<char>(std::stoi(suffix));
                                 drawCaption(canvas, std::string(1, c), "monospace", fontSize, ink, Rect(0, 0, w, h));
                             }
                         }));
    }
    return out;
}

} // namespace ArtGen

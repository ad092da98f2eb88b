#pragma once
// The painters of each art family. Each turns one entry into its named images, drawn with
// the interface layer's Canvas at twice the point size; randomness comes from the entry's
// name, so an image depends on nothing but its own entry.

#include "ArtEntry.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Drawing/Image.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ArtGen {

constexpr float kArtScale = 2.0f;

using Painted = std::vector<std::pair<std::string, Platform::UI::Image>>;

// Images named as in entry.outputs, in that order.
Painted paintEntry(const ArtEntry& entry);

// Helpers the painters share.
Platform::UI::Image drawImage(float width, float height, const std::function<void(Platform::UI::Canvas&)>& draw);
Platform::UI::Color colorOf(const nlohmann::json& value, Platform::UI::Color fallback);
Platform::UI::Color mix(Platform::UI::Color a, Platform::UI::Color b, float t);
// The ink of a face's captions: near black or near white, whichever stands out more from
// the enclosure by WCAG's contrast ratio.
Platform::UI::Color inkOn(Platform::UI::Color enclosure);
// Text in a typeface of the font registry; the typeface caches are not safe to share
// between painting threads, so text is drawn one caption at a time.
// The smallest size a caption is shrunk to so that it fits its frame.
inline constexpr float kSmallestCaption = 6;
// How a caption is painted in its frame: on one line at the size, or smaller down to the
// smallest caption size, to fit its width; a text too long for that on two lines, each in
// half the frame. `lines` hold each line's text and the box its glyphs take; `fits` says
// no line is cut off. It measures with the shared typeface caches, so painting threads reach
// it only through drawCaption.
struct CaptionLayout {
    Platform::UI::Font font;
    std::vector<std::pair<std::string, Platform::UI::Rect>> lines;
    bool fits;
};
CaptionLayout layoutCaption(const std::string& text, const std::string& font, float size,
                            const Platform::UI::Rect& rect);
void drawCaption(Platform::UI::Canvas& canvas, const std::string& text, const std::string& font, float size,
                 Platform::UI::Color color, const Platform::UI::Rect& rect);

Painted paintFilm(const ArtEntry& entry);   // rotary, rocker
Painted paintStrip(const ArtEntry& entry);  // level, bar
Painted paintButton(const ArtEntry& entry); // button, lever
Painted paintSmall(const ArtEntry& entry);  // led, plate
Painted paintDigits(const ArtEntry& entry);
Painted paintGear(const ArtEntry& entry);     // cabinet, microphone, ampbody
Painted paintBackdrop(const ArtEntry& entry); // background, splash
Painted paintFace(const ArtEntry& entry);

} // namespace ArtGen

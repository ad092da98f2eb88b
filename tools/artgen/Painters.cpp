/*
 * Looks up an entry's family in a table and hands the entry to that family's painter, which
 * returns the named images. The painters come back here for their shared tools: an image context
 * to draw in, colour reading and mixing, and captions. A caption is first measured and laid out,
 * shrinking or breaking the text to fit, and then drawn under one process-wide lock.
 */
#include "Painters.h"

#include "GeneratorError.h"

#include "Platform/UI/Drawing/ImageContext.h"

#include "Platform/UI/Drawing/Font.h"

#include <cmath>
#include <map>
#include <mutex>

namespace ArtGen {

using namespace Platform::UI;

// Width and height are in points; the context's scale of 2 makes a 40 by 40 image 80 by 80 pixels.
// The callback has finished by the time this returns, so callers may capture their locals by
// reference.
Image drawImage(float width, float height, const std::function<void(Canvas&)>& draw)
{
    ImageContext context(Size{width, height}, kArtScale);
    draw(context.canvas());
    return context.makeImage();
}

// A missing, non-array or too short value yields the fallback, which is why callers pass a null
// default. Three numbers make an opaque colour and a fourth sets alpha; an element that is not a
// number throws.
Color colorOf(const nlohmann::json& value, Color fallback)
{
    if (!value.is_array() || value.size() < 3)
        return fallback;
    return Color::rgba(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                       value.size() > 3 ? value[3].get<float>() : 1.0f);
}

// t = 0 gives a and t = 1 gives b, with alpha blended like the other channels. t is not clamped.
Color mix(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color inkOn(Color enclosure)
{
    const auto luminance = [](Color c) {
        const auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const Color dark = Color::white(0.08f), light = Color::white(0.94f);
    // The 0.05 is the constant WCAG adds to both luminances. A mid grey of 0.5 has luminance
    // 0.214, so back is 0.264: about 4.6 against the dark ink and 3.5 against the light, and dark
    // wins.
    const float back = luminance(enclosure) + 0.05f;
    // Against the darker ink the ratio is back / dark's, against the lighter light's / back.
    return back / (luminance(dark) + 0.05f) >= (luminance(light) + 0.05f) / back ? dark : light;
}

namespace {

// The font at the size, or smaller down to the smallest caption size, that puts every line
// within the width.
Font fittedFont(const std::vector<std::string>& lines, const std::string& font, float size, float width)
{
    const auto widest = [&lines](const Font& f) {
        float most = 0;
        for (const auto& line : lines)
            most = std::max(most, f.widthOf(line));
        return most;
    };
    Font fitted = Font::named(font, size);
    // Steps down by half a point, with the last step clamped to the minimum: 7.2, 6.7, 6.2, 6. The
    // result can still be too wide at the minimum, so the caller has to measure again.
    while (fitted.size() > kSmallestCaption && widest(fitted) > width)
        fitted = Font::named(font, std::max(kSmallestCaption, fitted.size() - 0.5f));
    return fitted;
}

} // namespace

CaptionLayout layoutCaption(const std::string& text, const std::string& font, float size, const Rect& rect)
{
    const auto placed = [&rect](const Font& f, const std::vector<std::string>& lines) {
        CaptionLayout layout{f, {}, true};
        const float lineHeight = rect.height() / static_cast<float>(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const float width = f.widthOf(lines[i]);
            layout.fits = layout.fits && width <= rect.width();
            // The box is cut to the frame's width, so text that overflows reports a box inside the
            // frame while fits turns false.
            const float used = std::min(width, rect.width());
            layout.lines.push_back(
                {lines[i],
                 Rect(rect.midX() - used / 2, rect.minY() + lineHeight * static_cast<float>(i), used, lineHeight)});
        }
        return layout;
    };
    const Font oneLine = fittedFont({text}, font, size, rect.width());
    if (oneLine.widthOf(text) <= rect.width())
        return placed(oneLine, {text});
    // Too long for one line even small: two lines, broken at the space that keeps the longer
    // of them shortest.
    const Font probe = Font::named(font, size);
    std::size_t best = std::string::npos;
    float bestWidth = 0;
    // The space at the break belongs to neither line. In a monospaced face "Low Cut Filter" breaks
    // after "Cut": its longer line has 7 characters, against 10 for a break after "Low".
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        const float width = std::max(probe.widthOf(text.substr(0, at)), probe.widthOf(text.substr(at + 1)));
        if (best == std::string::npos || width < bestWidth) {
            best = at;
            bestWidth = width;
        }
    }
    // A single long word cannot be broken; it stays on one line at the shrunken size, with fits
    // false.
    if (best == std::string::npos)
        return placed(oneLine, {text});
    const std::vector<std::string> lines = {text.substr(0, best), text.substr(best + 1)};
    // Each line has half the frame's height, so the size is capped there before fitting: 15 in a
    // frame 20 high starts from 10.
    return placed(fittedFont(lines, font, std::min(size, rect.height() / 2), rect.width()), lines);
}

void drawCaption(Canvas& canvas, const std::string& text, const std::string& font, float size, Color color,
                 const Rect& rect)
{
    // Being static, the mutex is shared by all calls on all threads. It is held through both
    // measuring and drawing, as both use the typefaces.
    static std::mutex typefaces;
    const std::lock_guard<std::mutex> hold(typefaces);
    const CaptionLayout layout = layoutCaption(text, font, size, rect);
    if (layout.lines.size() == 1) {
        canvas.drawText(text, layout.font, color, rect, TextAlignment::Center);
        return;
    }
    // Each line keeps its own vertical band but is centred across the frame's full width, not
    // within its measured box.
    for (const auto& [line, box] : layout.lines)
        canvas.drawText(line, layout.font, color, Rect(rect.minX(), box.minY(), rect.width(), box.height()),
                        TextAlignment::Center);
}

Painted paintEntry(const ArtEntry& entry)
{
    // Built once, on the first call, and only read afterwards, so painting threads can search it
    // without a lock. A new family must be added here or its entries are refused below.
    static const std::map<std::string, Painted (*)(const ArtEntry&)> painters = {
        {"rotary", paintFilm},         {"rocker", paintFilm},     {"level", paintStrip},     {"bar", paintStrip},
        {"button", paintButton},       {"lever", paintButton},    {"led", paintSmall},       {"plate", paintSmall},
        {"digits", paintDigits},       {"cabinet", paintGear},    {"microphone", paintGear}, {"ampbody", paintGear},
        {"background", paintBackdrop}, {"splash", paintBackdrop}, {"face", paintFace},
    };
    const auto painter = painters.find(entry.family);
    if (painter == painters.end())
        throw ArtKit::GeneratorError(entry.file, entry.where, "no painter for the family \"" + entry.family + "\"");
    return painter->second(entry);
}

} // namespace ArtGen

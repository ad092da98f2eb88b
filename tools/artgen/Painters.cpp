#include "Painters.h"

#include "GeneratorError.h"

#include "Platform/UI/Drawing/ImageContext.h"

#include "Platform/UI/Drawing/Font.h"

#include <map>
#include <mutex>

namespace ArtGen {

using namespace Platform::UI;

Image drawImage(float width, float height, const std::function<void(Canvas&)>& draw)
{
    ImageContext context(Size{width, height}, kArtScale);
    draw(context.canvas());
    return context.makeImage();
}

Color colorOf(const nlohmann::json& value, Color fallback)
{
    if (!value.is_array() || value.size() < 3)
        return fallback;
    return Color::rgba(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                       value.size() > 3 ? value[3].get<float>() : 1.0f);
}

Color mix(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void drawCaption(Canvas& canvas, const std::string& text, const std::string& font, float size, Color color,
                 const Rect& rect)
{
    static std::mutex typefaces;
    const std::lock_guard<std::mutex> hold(typefaces);
    canvas.drawText(text, Font::named(font, size), color, rect, TextAlignment::Center);
}

Painted paintEntry(const ArtEntry& entry)
{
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

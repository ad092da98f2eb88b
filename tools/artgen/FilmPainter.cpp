// Rotary dials and pedal rockers: a sample (the first frame) and a row-first matrix of every
// frame. Frame k of a dial points at -135 + 270 k / (N - 1) degrees from straight up.

#include "Painters.h"

#include "SplitMix64.h"

#include <cmath>
#include <numbers>

namespace ArtGen {

using namespace Platform::UI;

namespace {

struct DialLook {
    Color body, skirt, pointer;
    int ticks;
};

// The name alone seeds the look, so the sample and every frame of the matrix agree. Each draw
// takes the next number of one sequence: adding, removing or reordering draws changes the values
// of those after it, and with them existing artwork.
DialLook lookFor(const std::string& name)
{
    ArtKit::SplitMix64 random(name);
    const float shade = random.between(0.08f, 0.85f);
    const Color body = Color::rgba(shade, shade * random.between(0.85f, 1.0f), shade * random.between(0.8f, 1.05f));
    // The pointer takes the opposite end of the grey scale from the body: near black on a shade
    // above 0.5, near white otherwise.
    const Color pointer = shade > 0.5f ? Color::white(0.05f) : Color::white(0.96f);
    return {body, mix(body, Color::white(shade > 0.5f ? 0.2f : 0.9f), 0.3f), pointer,
            5 + static_cast<int>(random.next() % 7)};
}

// Sizes are fractions of the shorter side, so the dial stays round and centred in a frame that is
// not square.
void drawDial(Canvas& canvas, float w, float h, float degrees, const DialLook& look)
{
    const float side = std::min(w, h);
    const Point centre{w / 2, h / 2};
    Path skirt;
    skirt.addEllipse(Rect(centre.x - side * 0.47f, centre.y - side * 0.47f, side * 0.94f, side * 0.94f));
    canvas.fillPath(skirt, look.skirt);
    Path body;
    body.addEllipse(Rect(centre.x - side * 0.36f, centre.y - side * 0.36f, side * 0.72f, side * 0.72f));
    canvas.fillPath(body, look.body);
    canvas.strokePath(body, mix(look.body, Color::white(0), 0.4f), side * 0.02f);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // Angles run clockwise from straight up and y grows downward, hence sine for x and negated
    // cosine for y. At -135 degrees this gives about (-0.71, 0.71), the lower left.
    const float dx = std::sin(radians), dy = -std::cos(radians);
    Path pointer;
    // The pointer starts just off the centre and ends at 0.44 of the side, past the body's edge at
    // 0.36 but within the skirt's at 0.47.
    pointer.moveTo({centre.x + dx * side * 0.08f, centre.y + dy * side * 0.08f});
    pointer.lineTo({centre.x + dx * side * 0.44f, centre.y + dy * side * 0.44f});
    canvas.strokePath(pointer, look.pointer, side * 0.07f);
}

void drawRocker(Canvas& canvas, float w, float h, float travel, const DialLook& look)
{
    // The tread tilts from toe up (travel 0) to toe down (travel 1): its top edge moves down.
    const float top = h * (0.04f + 0.22f * travel), bottom = h * 0.96f;
    Path tread;
    tread.moveTo({w * 0.18f, top});
    tread.lineTo({w * 0.82f, top});
    tread.lineTo({w * 0.94f, bottom});
    tread.lineTo({w * 0.06f, bottom});
    tread.close();
    canvas.fillPath(tread, look.body);
    canvas.strokePath(tread, look.skirt, 2);
    // Seven ribs split the tread into eight equal bands. They are placed from the moving top edge,
    // so they crowd together as the tread shortens.
    for (int i = 1; i < 8; ++i) {
        const float y = top + (bottom - top) * static_cast<float>(i) / 8.0f;
        Path rib;
        rib.moveTo({w * 0.2f, y});
        rib.lineTo({w * 0.8f, y});
        canvas.strokePath(rib, mix(look.body, look.pointer, 0.25f), 1.5f);
    }
}

// Rows as near a square as the count allows: the largest divisor not above its root.
int rowsFor(int frames)
{
    // One row is the answer when nothing larger divides the count. For 60 frames r runs to 7 and
    // the last divisor met is 6, giving 6 rows of 10; 31 frames give a single row.
    int rows = 1;
    for (int r = 1; r * r <= frames; ++r)
        if (frames % r == 0)
            rows = r;
    return rows;
}

} // namespace

Painted paintFilm(const ArtEntry& entry)
{
    const int frames = entry.spec.at("frames").get<int>();
    const int rows = rowsFor(frames), columns = frames / rows;
    const float w = entry.width, h = entry.height;
    const DialLook look = lookFor(entry.name);
    const bool rocker = entry.family == "rocker";
    const auto drawFrame = [&](Canvas& canvas, int k) {
        // Dividing by one less than the count puts the last frame exactly at the end of travel: of
        // 31 frames, frame 15 has t = 0.5 and a dial points straight up.
        const float t = static_cast<float>(k) / static_cast<float>(frames - 1);
        if (rocker)
            drawRocker(canvas, w, h, t, look);
        else
            drawDial(canvas, w, h, -135.0f + 270.0f * t, look);
    };
    Image sample = drawImage(w, h, [&](Canvas& canvas) { drawFrame(canvas, 0); });
    Image matrix = drawImage(w * static_cast<float>(columns), h * static_cast<float>(rows), [&](Canvas& canvas) {
        for (int k = 0; k < frames; ++k) {
            // Each frame is drawn as if at the origin. The clip keeps its strokes out of
            // neighbouring cells, and save and restore stop the translations from adding up.
            canvas.save();
            // Column is the remainder and row the quotient: with 10 columns, frame 13 lands in
            // column 3 of row 1, both counted from 0.
            canvas.translate(w * static_cast<float>(k % columns), h * static_cast<float>(k / columns));
            canvas.clipToRect(Rect(0, 0, w, h));
            drawFrame(canvas, k);
            canvas.restore();
        }
    });
    return {{entry.outputs[0], sample}, {entry.outputs[1], matrix}};
}

} // namespace ArtGen

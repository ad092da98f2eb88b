// Cabinet icons with the speakers their name gives ("2x12..." is two twelve-inch speakers),
// the microphone, and amp bodies dark and lit.

#include "Painters.h"

#include "SplitMix64.h"

#include <cmath>

namespace ArtGen {

using namespace Platform::UI;

namespace {

// The centre and radius are in the canvas's units; the rim's stroke is centred on the cone's edge,
// so it reaches slightly beyond the radius.
void drawSpeaker(Canvas& canvas, Point centre, float radius)
{
    Path cone;
    cone.addEllipse(Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius));
    canvas.fillPath(cone, Color::white(0.12f));
    canvas.strokePath(cone, Color::white(0.45f), std::max(1.0f, radius * 0.06f));
    Path cap;
    cap.addEllipse(Rect(centre.x - radius * 0.3f, centre.y - radius * 0.3f, radius * 0.6f, radius * 0.6f));
    canvas.fillPath(cap, Color::white(0.3f));
}

void drawCabinet(Canvas& canvas, const ArtEntry& e)
{
    const float w = e.width, h = e.height;
    // The count stands before the first 'x' and the size after it. std::stoi stops at the first
    // character that is not a digit, so text after the size does no harm: "4x10 open" gives 4 and
    // 10. A part without leading digits throws.
    const int speakers = std::stoi(e.name.substr(0, e.name.find('x')));
    const int inches = std::stoi(e.name.substr(e.name.find('x') + 1));
    ArtKit::SplitMix64 random(e.name);
    Path box;
    box.addRoundedRect(Rect(1, 1, w - 2, h - 2), 4);
    canvas.fillPath(box, Color::white(random.between(0.08f, 0.2f)));
    canvas.fillRect(Rect(w * 0.06f, h * 0.06f, w * 0.88f, h * 0.88f), Color::rgba(0.22f, 0.2f, 0.18f));
    // Two or more speakers go in two columns, with the rows rounded up: 2 make one row, 4 make
    // two, and 3 also make two with the last cell empty.
    const int columns = speakers >= 2 ? 2 : 1, rows = (speakers + columns - 1) / columns;
    const float cellW = w * 0.88f / static_cast<float>(columns), cellH = h * 0.88f / static_cast<float>(rows);
    // Half the shorter cell side is the most that fits. The size in inches scales it: 10 gives
    // 0.85, 12 gives 0.9, and from 16 upward the factor stays at 1, so a speaker never outgrows
    // its cell.
    const float radius = std::min(cellW, cellH) * 0.5f * std::min(1.0f, 0.6f + static_cast<float>(inches) / 40.0f);
    // Cells fill row by row from the top left; the 0.06 offset is the margin of the baffle painted
    // above, and 0.92 leaves a gap between neighbours.
    for (int i = 0; i < speakers; ++i)
        drawSpeaker(canvas,
                    {w * 0.06f + cellW * (static_cast<float>(i % columns) + 0.5f),
                     h * 0.06f + cellH * (static_cast<float>(i / columns) + 0.5f)},
                    radius * 0.92f);
}

void drawMicrophone(Canvas& canvas, const ArtEntry& e)
{
    const float w = e.width, h = e.height;
    Path head;
    head.addRoundedRect(Rect(w * 0.1f, 2, w * 0.8f, h * 0.32f), w * 0.35f);
    canvas.fillPath(head, Color::white(0.6f));
    // Seven lines cut the head into eight equal bands, starting from the head's top at 2; the ends
    // are left out because they would fall on its edges.
    for (int i = 1; i < 8; ++i) {
        Path mesh;
        const float y = 2 + h * 0.32f * static_cast<float>(i) / 8.0f;
        mesh.moveTo({w * 0.14f, y});
        mesh.lineTo({w * 0.86f, y});
        canvas.strokePath(mesh, Color::white(0.35f), 1);
    }
    Path body;
    body.moveTo({w * 0.2f, h * 0.36f});
    body.lineTo({w * 0.8f, h * 0.36f});
    body.lineTo({w * 0.62f, h - 2});
    body.lineTo({w * 0.38f, h - 2});
    body.close();
    canvas.fillPath(body, Color::white(0.18f));
}

// The dark and lit pictures are painted by separate calls, but both seed from the same name and so
// get the same covering. Only the panel and the pilot lamp differ, which lets one picture replace
// the other without a visible jump.
void drawAmpBody(Canvas& canvas, const ArtEntry& e, bool lit)
{
    const float w = e.width, h = e.height;
    ArtKit::SplitMix64 random(e.name);
    const Color tolex = Color::white(random.between(0.05f, 0.15f));
    canvas.fillRect(Rect(0, 0, w, h), tolex);
    const Rect panel(w * 0.03f, h * 0.08f, w * 0.94f, h * 0.4f);
    canvas.fillRect(panel, lit ? Color::rgba(0.75f, 0.6f, 0.3f) : Color::rgba(0.35f, 0.3f, 0.22f));
    canvas.fillRect(Rect(w * 0.03f, h * 0.52f, w * 0.94f, h * 0.44f), Color::rgba(0.2f, 0.18f, 0.16f));
    Path pilot;
    // The lamp is a fixed 16 across whatever the body's size; only its centre moves with the width
    // and height.
    pilot.addEllipse(Rect(w * 0.92f - 8, h * 0.28f - 8, 16, 16));
    canvas.fillPath(pilot, lit ? Color::rgba(1, 0.25f, 0.1f) : Color::rgba(0.3f, 0.08f, 0.05f));
}

} // namespace

// An amp body needs two output names, dark first and lit second; the other families use only the
// first.
Painted paintGear(const ArtEntry& entry)
{
    if (entry.family == "ampbody")
        return {
            {entry.outputs[0], drawImage(entry.width, entry.height, [&](Canvas& c) { drawAmpBody(c, entry, false); })},
            {entry.outputs[1], drawImage(entry.width, entry.height, [&](Canvas& c) { drawAmpBody(c, entry, true); })}};
    return {{entry.outputs[0], drawImage(entry.width, entry.height, [&](Canvas& c) {
                 // Any family other than an amp body or a cabinet is painted as a microphone, so a
                 // new family sent here needs its own branch.
                 if (entry.family == "cabinet")
                     drawCabinet(c, entry);
                 else
                     drawMicrophone(c, entry);
             })}};
}

} // namespace ArtGen

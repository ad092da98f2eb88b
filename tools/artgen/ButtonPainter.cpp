// Two-state buttons and selector items (with their captions; stretchable ones keep plain
// caps, so they stretch without smearing), switch levers and footswitches, LEDs and plates.

#include "Painters.h"

#include "SplitMix64.h"

namespace ArtGen {

using namespace Platform::UI;

namespace {

void drawButton(Canvas& canvas, const ArtEntry& e, bool on, Color accent)
{
    const float w = e.width, h = e.height;
    const bool stretch = e.spec.value("stretch", false);
    Path body;
    body.addRoundedRect(Rect(1, 1, w - 2, h - 2), std::min(6.0f, h / 3));
    canvas.fillPath(body, on ? accent : Color::white(0.18f));
    canvas.strokePath(body, on ? mix(accent, Color::white(1), 0.5f) : Color::white(0.4f), 1.5f);
    const std::string caption = e.spec.value("caption", "");
    if (!stretch && !caption.empty())
        drawCaption(canvas, caption, "system-bold", std::min(14.0f, h * 0.45f),
                    on ? Color::white(0.05f) : Color::white(0.85f), Rect(4, 0, w - 8, h));
}

void drawLever(Canvas& canvas, const ArtEntry& e, bool on)
{
    const float w = e.width, h = e.height;
    const std::string shape = e.spec.value("shape", "toggle");
    if (shape == "foot") {
        Path ring;
        ring.addEllipse(Rect(2, 2, w - 4, h - 4));
        canvas.fillPath(ring, Color::white(0.55f));
        const float inset = on ? w * 0.24f : w * 0.18f;
        Path cap;
        cap.addEllipse(Rect(inset, inset, w - 2 * inset, h - 2 * inset));
        canvas.fillPath(cap, Color::white(on ? 0.62f : 0.82f));
        canvas.strokePath(cap, Color::white(0.3f), 1.5f);
    } else if (shape == "key") {
        Path key;
        key.addRoundedRect(Rect(1, 1, w - 2, h - 2), 3);
        canvas.fillPath(key, on ? Color::rgba(0.2f, 0.7f, 0.95f) : Color::white(0.85f));
        canvas.strokePath(key, Color::white(0.2f), 1);
    } else if (shape == "slide") {
        // The thumb of a slide lever, ridged across so it reads as something to push.
        Path thumb;
        thumb.addRoundedRect(Rect(1, 1, w - 2, h - 2), 3);
        canvas.fillPath(thumb, Color::white(on ? 0.9f : 0.78f));
        canvas.strokePath(thumb, Color::white(0.2f), 1);
        for (int i = 1; i <= 3; ++i)
            canvas.fillRect(Rect(w * 0.25f, h * static_cast<float>(i) / 4.0f - 0.5f, w * 0.5f, 1), Color::white(0.35f));
    } else {
        Path plate;
        plate.addRoundedRect(Rect(w * 0.15f, h * 0.3f, w * 0.7f, h * 0.4f), 3);
        canvas.fillPath(plate, Color::white(0.25f));
        const bool rocker = shape == "rocker";
        const float batTop = on ? h * 0.04f : h * 0.5f;
        Path bat;
        if (rocker)
            bat.addRoundedRect(Rect(w * 0.2f, on ? h * 0.1f : h * 0.45f, w * 0.6f, h * 0.45f), 2);
        else
            bat.addRoundedRect(Rect(w * 0.36f, batTop, w * 0.28f, h * 0.46f), w * 0.14f);
        canvas.fillPath(bat, rocker ? (on ? Color::rgba(0.9f, 0.15f, 0.1f) : Color::rgba(0.45f, 0.08f, 0.06f))
                                    : Color::white(0.88f));
        canvas.strokePath(bat, Color::white(0.15f), 1);
    }
}

void drawPlate(Canvas& canvas, const ArtEntry& e)
{
    const float w = e.width, h = e.height;
    const std::string shape = e.spec.value("shape", "");
    ArtKit::SplitMix64 random(e.name);
    if (shape == "logo") {
        drawCaption(canvas, "Tonewell", "system-bold", h * 0.7f, Color::white(0.92f), Rect(0, 0, w, h));
    } else if (shape == "arrowLeft" || shape == "arrowRight") {
        const bool left = shape == "arrowLeft";
        Path arrow;
        arrow.moveTo({left ? w * 0.7f : w * 0.3f, h * 0.25f});
        arrow.lineTo({left ? w * 0.3f : w * 0.7f, h * 0.5f});
        arrow.lineTo({left ? w * 0.7f : w * 0.3f, h * 0.75f});
        arrow.close();
        canvas.fillPath(arrow, Color::white(0.85f));
    } else if (shape == "display") {
        // A readout's screen: dark, even and framed, so the note or the tempo stands on
        // calm ground and nothing reads as a signal before one comes.
        Path screen;
        screen.addRoundedRect(Rect(0.5f, 0.5f, w - 1, h - 1), 4);
        canvas.fillPath(screen, Color::white(0.06f));
        canvas.strokePath(screen, Color::white(0.3f), 1);
    } else if (shape == "jumpArrow") {
        // A row's jump to the rig: an arrow with its shaft, into a bar, unlike the plain
        // head of a row that opens a further list.
        Path arrow;
        arrow.moveTo({w * 0.08f, h * 0.44f});
        arrow.lineTo({w * 0.42f, h * 0.44f});
        arrow.lineTo({w * 0.42f, h * 0.3f});
        arrow.lineTo({w * 0.76f, h * 0.5f});
        arrow.lineTo({w * 0.42f, h * 0.7f});
        arrow.lineTo({w * 0.42f, h * 0.56f});
        arrow.lineTo({w * 0.08f, h * 0.56f});
        arrow.close();
        const Color amber = Color::rgba(1, 0.74f, 0.25f);
        canvas.fillPath(arrow, amber);
        canvas.fillRect(Rect(w * 0.8f, h * 0.28f, w * 0.12f, h * 0.44f), amber);
    } else if (shape == "pad") {
        Path pad;
        pad.addRoundedRect(Rect(1, 1, w - 2, h - 2), 6);
        canvas.fillPath(pad, Color::rgba(0.1f, 0.14f, 0.2f));
        for (int i = 1; i < 6; ++i) {
            Path line;
            const float x = w * static_cast<float>(i) / 6.0f, y = h * static_cast<float>(i) / 6.0f;
            line.moveTo({x, 4});
            line.lineTo({x, h - 4});
            line.moveTo({4, y});
            line.lineTo({w - 4, y});
            canvas.strokePath(line, Color::rgba(0.3f, 0.5f, 0.7f, 0.6f), 1);
        }
    } else if (shape == "fader") {
        Path cap;
        cap.addRoundedRect(Rect(1, 1, w - 2, h - 2), 2);
        canvas.fillPath(cap, Color::white(0.8f));
        canvas.fillRect(Rect(2, h / 2 - 1, w - 4, 2), Color::white(0.2f));
    } else if (shape == "track") {
        // The groove a slider's thumb runs along: darker than the thumb, lighter than the page.
        Path groove;
        groove.addRoundedRect(Rect(0, 0, w, h), std::min(w, h) / 2);
        canvas.fillPath(groove, Color::white(0.42f));
        canvas.strokePath(groove, Color::white(0.6f), 1);
    } else if (shape == "glass") {
        // A faint sheen over what lies beneath: the rest of the image stays clear.
        canvas.fillRect(Rect(0, 0, w, h * 0.4f), Color::white(1, 0.05f));
        canvas.fillRect(Rect(0, 0, w, 1), Color::white(1, 0.2f));
    } else if (shape == "playhead") {
        // The studio's playhead in the ruler: a triangle pointing down at the timeline.
        Path head;
        head.moveTo({0, 0});
        head.lineTo({w, 0});
        head.lineTo({w / 2, h});
        head.close();
        canvas.fillPath(head, Color::rgba(0.86f, 0.12f, 0.1f));
    } else if (shape == "playline") {
        canvas.fillRect(Rect(0, 0, w, h), Color::rgba(0.86f, 0.12f, 0.1f));
    } else if (shape == "signalBars") {
        // Three bars rising to the right; as many as the signal gives are lit.
        const int lit = e.spec.value("bars", 0);
        const float barWidth = w / 4, gap = w / 8;
        for (int i = 0; i < 3; ++i) {
            const float barHeight = h * static_cast<float>(i + 1) / 3;
            canvas.fillRect(Rect(static_cast<float>(i) * (barWidth + gap), h - barHeight, barWidth, barHeight),
                            i < lit ? Color::white(0.95f) : Color::white(0.35f));
        }
    } else if (shape == "board") {
        // The foot controller from above: its body, four round switches along the front with
        // their lamps' wells above them, and the two input jacks at the back.
        Path body;
        body.addRoundedRect(Rect(4, 4, w - 8, h - 8), 10);
        canvas.fillPath(body, Color::white(0.16f));
        canvas.strokePath(body, Color::white(0.4f), 2);
        const float pitch = (w - 8) / 4, radius = std::min(pitch, h) * 0.22f;
        for (int i = 0; i < 4; ++i) {
            const float x = 4 + pitch * (static_cast<float>(i) + 0.5f);
            Path foot;
            foot.addEllipse(Rect(x - radius, h * 0.42f - radius, 2 * radius, 2 * radius));
            canvas.fillPath(foot, Color::white(0.7f));
            canvas.strokePath(foot, Color::white(0.25f), 1);
        }
        for (const float x : {w * 0.3f, w * 0.7f})
            canvas.fillRect(Rect(x - 6, 4, 12, 6), Color::white(0.05f));
    } else if (shape == "unit") {
        canvas.fillRect(Rect(0, 0, w, h), Color::white(random.between(0.08f, 0.14f)));
        canvas.fillRect(Rect(0, 0, w, 33), Color::white(0.2f));
    } else {
        Path bar;
        bar.addRoundedRect(Rect(0, 0, w, h), std::min(w, h) / 2);
        canvas.fillPath(bar, Color::white(0.75f));
    }
}

} // namespace

Painted paintButton(const ArtEntry& entry)
{
    Painted out;
    ArtKit::SplitMix64 random(entry.name);
    const Color accent =
        colorOf(entry.spec.value("color", nlohmann::json()),
                Color::rgba(random.between(0.6f, 1.0f), random.between(0.4f, 0.9f), random.between(0.05f, 0.3f)));
    for (std::size_t i = 0; i < entry.outputs.size(); ++i) {
        // The first state is the released one; every later state is lit.
        const bool on = i > 0;
        out.emplace_back(entry.outputs[i], drawImage(entry.width, entry.height, [&](Canvas& canvas) {
                             if (entry.family == "lever")
                                 drawLever(canvas, entry, on);
                             else
                                 drawButton(canvas, entry, on, accent);
                         }));
    }
    return out;
}

Painted paintSmall(const ArtEntry& entry)
{
    return {{entry.outputs[0], drawImage(entry.width, entry.height, [&](Canvas& canvas) {
                 if (entry.family == "led") {
                     const Color lit = colorOf(entry.spec.value("color", nlohmann::json()), Color::rgba(1, 0.1f, 0.1f));
                     Path glow;
                     glow.addEllipse(Rect(0, 0, entry.width, entry.height));
                     canvas.fillPath(glow, lit.withAlpha(0.35f));
                     Path lens;
                     lens.addEllipse(
                         Rect(entry.width * 0.2f, entry.height * 0.2f, entry.width * 0.6f, entry.height * 0.6f));
                     canvas.fillPath(lens, lit);
                 } else {
                     drawPlate(canvas, entry);
                 }
             })}};
}

} // namespace ArtGen

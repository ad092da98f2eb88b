/*
 * Finds layout faults in a view tree and describes each one in a line of text, so an empty list
 * means the panel passed that check. Most checks walk the shown views depth first and pick out the
 * labels that have text. Some work on geometry alone, while the contrast and covered-text checks
 * draw the tree and read pixels back. The checks do not depend on each other and can run in any
 * order. The contrast check hides labels for a moment, so the tree must not be drawn or changed
 * elsewhere meanwhile.
 */
#include "PanelChecks.h"

#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Drawing/FontRegistry.h"
#include "Platform/UI/Views/Control.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/Renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

namespace PanelChecks {

using namespace Platform::UI;

namespace {

// Looks only at the view itself. Hidden ancestors are dealt with by the walks, which do not go
// below a view that fails this.
bool shown(const View& view) { return !view.isHidden() && view.alpha() > 0; }

// Depth first over the shown views.
void walk(View& view, const std::function<void(View&)>& visit)
{
    // Returning here skips the whole subtree, since children of a hidden or fully transparent view
    // do not show either.
    if (!shown(view))
        return;
    visit(view);
    for (const auto& child : view.subviews())
        walk(*child, visit);
}

// Null both for views that are not labels and for labels without text, so one test covers both
// cases for the callers.
const Label* textLabel(const View& view)
{
    const auto* label = dynamic_cast<const Label*>(&view);
    return label && !label->text().empty() ? label : nullptr;
}

std::string named(const Label& label) { return "\"" + label.text() + "\""; }

// Rounds to whole points to keep messages short, so two frames less than a point apart may read
// the same.
std::string text(const Rect& r)
{
    const auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.minX()) + ", " + n(r.minY()) + ", " + n(r.width()) + ", " + n(r.height()) + ")";
}

// Where the label's text is drawn, in its own coordinates: one line, placed by its alignment
// and centred upright.
Rect textRect(const Label& label)
{
    // The size is capped at the bounds, so text that is too wide gives a rectangle as wide as the
    // label; textFaults reports the excess itself. In a label 100 wide, text 40 wide starts at 30
    // when centred and at 60 when aligned right.
    const Rect b = label.bounds();
    const float width = std::min(label.font().widthOf(label.shownText()), b.width());
    const float height = std::min(label.font().lineHeight(), b.height());
    float x = b.minX();
    if (label.textAlignment() == TextAlignment::Center)
        x += (b.width() - width) / 2;
    else if (label.textAlignment() == TextAlignment::Right)
        x += b.width() - width;
    return Rect(x, b.minY() + (b.height() - height) / 2, width, height);
}

// The relative luminance of WCAG: each sRGB channel is made linear and then weighted. Alpha is not
// used, so callers must blend a translucent colour first.
double luminance(Color c)
{
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Works from the font's file and not its name: the part of the file name before the first hyphen
// is the family. Without a hyphen, find gives npos and the whole stem is kept.
std::string family(const std::string& fontName)
{
    std::string error;
    const auto file = FontRegistry::shared().lookup(fontName, error);
    const std::string stem = file.stem().string();
    return stem.substr(0, stem.find('-'));
}

} // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. White on black
// gives 1.05 / 0.05 = 21, and equal colours give 1.
double contrastRatio(Color a, Color b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Reports text that is wider than its label, and text that some ancestor cuts off.
std::vector<std::string> textFaults(View& root)
{
    std::vector<std::string> faults;
    walk(root, [&](View& view) {
        const Label* label = textLabel(view);
        if (!label)
            return;
        const float width = label->font().widthOf(label->shownText());
        // Half a point of excess is allowed, so small differences in text measurement are not
        // reported.
        if (width > label->bounds().width() + 0.5f)
            faults.push_back(named(*label) + " is " + std::to_string(width) + " wide in a frame of " +
                             std::to_string(label->bounds().width()));
        // The drawn text counts here and not the label's frame: a label may reach beyond a
        // clipping ancestor as long as its words do not.
        const Rect text = textRect(*label);
        // A scroll view clips what it scrolls into view, so only other clipping counts.
        for (auto up = label->superview(); up && up.get() != &root; up = up->superview()) {
            if (!up->clipsToBounds() || dynamic_cast<const ScrollView*>(up.get()))
                continue;
            const Rect inUp = label->convertRectTo(text, up.get());
            // If the intersection is the rectangle itself, nothing was cut off.
            if (inUp.intersection(up->bounds()) != inUp)
                faults.push_back(named(*label) + " is clipped by its " + up->className());
        }
    });
    return faults;
}

// Compares siblings pair by pair, so overlaps between views with different parents are not looked
// for.
std::vector<std::string> overlapFaults(View& root)
{
    std::vector<std::string> faults;
    // Only controls and labels with text take part; plain views are often backgrounds that others
    // are meant to lie on.
    const auto counts = [](const View& v) {
        return shown(v) && (dynamic_cast<const Control*>(&v) != nullptr || textLabel(v) != nullptr);
    };
    const auto describe = [](const View& v) {
        const Label* label = textLabel(v);
        return label ? named(*label) : v.className() + " tag " + std::to_string(v.tag());
    };
    // The slack absorbs rounding, so a view that fills its neighbour exactly still counts as held.
    const auto holds = [](const Rect& outer, const Rect& inner) {
        constexpr float kSlack = 0.01f;
        return inner.minX() >= outer.minX() - kSlack && inner.minY() >= outer.minY() - kSlack &&
               inner.maxX() <= outer.maxX() + kSlack && inner.maxY() <= outer.maxY() + kSlack;
    };
    // A caption by the text it draws, a control by its frame, in the parent's coordinates.
    const auto placed = [](const View& v) {
        const Label* label = textLabel(v);
        if (!label)
            return v.frame();
        const Rect text = textRect(*label);
        // Moves the text from the label's own coordinates into the parent's. With a frame at (10,
        // 20), bounds starting at (0, 0) and text at (30, 5), the result starts at (40, 25).
        return Rect(v.frame().origin + text.origin - v.bounds().origin, text.size);
    };
    walk(root, [&](View& parent) {
        const auto& children = parent.subviews();
        for (std::size_t i = 0; i < children.size(); ++i)
            for (std::size_t j = i + 1; j < children.size(); ++j) {
                const View& a = *children[i];
                const View& b = *children[j];
                if (!counts(a) || !counts(b))
                    continue;
                const Rect ra = placed(a), rb = placed(b);
                const Rect both = ra.intersection(rb);
                // Less than a point of overlap in either direction is let pass. So is one view
                // lying wholly inside the other, such as a caption on its button, or two views in
                // the same place.
                if (both.width() < 1 || both.height() < 1 || holds(ra, rb) || holds(rb, ra))
                    continue;
                faults.push_back(describe(a) + " at " + text(ra) + " overlaps " + describe(b) + " at " + text(rb));
            }
    });
    return faults;
}

// Compares each label's colour with the average of what lies behind its text. The scale is the
// number of pixels per point in the snapshot.
std::vector<std::string> contrastFaults(View& root, double minimum, float scale)
{
    std::vector<const Label*> labels;
    walk(root, [&](View& view) {
        // Labels that are partly transparent as a whole are left out; transparency in the text
        // colour is handled below.
        if (const Label* label = textLabel(view); label && label->alpha() >= 1)
            labels.push_back(label);
    });
    // What lies behind the text: the panel drawn without its labels.
    for (const Label* label : labels)
        const_cast<Label*>(label)->setHidden(true);
    const Image behind = Renderer::snapshot(root, scale);
    // Showing them all again restores the earlier state, because the walk collected only labels
    // that were not hidden.
    for (const Label* label : labels)
        const_cast<Label*>(label)->setHidden(false);

    std::vector<std::string> faults;
    for (const Label* label : labels) {
        const Rect r = label->convertRectTo(textRect(*label), &root);
        double sum[3] = {0, 0, 0};
        int count = 0;
        for (int y = static_cast<int>(r.minY() * scale); y < static_cast<int>(r.maxY() * scale); ++y)
            for (int x = static_cast<int>(r.minX() * scale); x < static_cast<int>(r.maxX() * scale); ++x) {
                // Text can reach beyond the root, where the snapshot has no pixels to read.
                if (x < 0 || y < 0 || x >= behind.pixelWidth() || y >= behind.pixelHeight())
                    continue;
                // Premultiplied: what the pixel shows over the black the window draws first.
                const Pixel p = behind.pixelAt(x, y);
                sum[0] += p.r / 255.0, sum[1] += p.g / 255.0, sum[2] += p.b / 255.0;
                ++count;
            }
        // No pixel behind the text lies in the snapshot, so there is nothing to judge and the
        // average would divide by zero.
        if (count == 0)
            continue;
        const Color back = Color::rgba(static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count),
                                       static_cast<float>(sum[2] / count));
        const Color ink = label->textColor();
        // Blends the text colour over the background by its alpha, as drawing does: white at alpha
        // 0.5 over black becomes mid grey, and the ratio is taken from that grey.
        const Color drawn = Color::rgba(ink.r * ink.a + back.r * (1 - ink.a), ink.g * ink.a + back.g * (1 - ink.a),
                                        ink.b * ink.a + back.b * (1 - ink.a));
        if (const double ratio = contrastRatio(drawn, back); ratio < minimum)
            faults.push_back(named(*label) + " has a contrast of " + std::to_string(ratio) + ":1");
    }
    return faults;
}

// Draws the whole panel once and each label alone, then counts how many of the label's own pixels
// still appear in the panel.
std::vector<std::string> coveredTextFaults(View& root, float scale)
{
    std::vector<Label*> labels;
    walk(root, [&](View& view) {
        if (const Label* label = textLabel(view))
            labels.push_back(const_cast<Label*>(label));
    });
    if (labels.empty())
        return {};
    const Image whole = Renderer::snapshot(root, scale);
    // A channel this far from the label's own drawing is something else's.
    constexpr int kTolerance = 48;
    constexpr double kMostShown = 0.9;
    std::vector<std::string> faults;
    for (Label* label : labels) {
        // What the label draws alone, and where its ancestors let it show.
        bool opaque = label->alpha() >= 1;
        // Starts with the part of the label inside the root; each clipping ancestor then narrows
        // it. Pixels that are clipped away are not counted as covered.
        Rect visible = label->convertRectTo(label->bounds(), &root).intersection(root.bounds());
        for (auto up = label->superview(); up && up.get() != &root; up = up->superview()) {
            // A translucent ancestor changes the label's colours in the panel, so the pixels could
            // not be compared and the label is skipped.
            opaque = opaque && up->alpha() >= 1;
            if (up->clipsToBounds())
                visible = visible.intersection(up->convertRectTo(up->bounds(), &root));
        }
        if (!opaque || visible.isEmpty())
            continue;
        const Image alone = Renderer::snapshot(*label, scale);
        const Rect inRoot = label->convertRectTo(label->bounds(), &root);
        int ink = 0, shownInk = 0;
        for (int y = 0; y < alone.pixelHeight(); ++y)
            for (int x = 0; x < alone.pixelWidth(); ++x) {
                const Pixel own = alone.pixelAt(x, y);
                // Partly transparent pixels, such as the smoothed edges of letters, mix with what
                // is behind them and would differ without being covered.
                if (own.a < 255)
                    continue;
                // Takes the middle of the pixel, which keeps rounding from picking a neighbour. At
                // scale 2, pixel 3 of a label starting at 10 lies at 10 + 3.5 / 2 = 11.75, which
                // is pixel 23 of the panel.
                const float px = inRoot.minX() + (static_cast<float>(x) + 0.5f) / scale;
                const float py = inRoot.minY() + (static_cast<float>(y) + 0.5f) / scale;
                if (px < visible.minX() || py < visible.minY() || px >= visible.maxX() || py >= visible.maxY())
                    continue;
                const Pixel drawn = whole.pixelAt(static_cast<int>(px * scale), static_cast<int>(py * scale));
                ++ink;
                // All three channels must be close. A cover of nearly the label's own colour
                // therefore counts as ink that shows.
                if (std::abs(drawn.r - own.r) <= kTolerance && std::abs(drawn.g - own.g) <= kTolerance &&
                    std::abs(drawn.b - own.b) <= kTolerance)
                    ++shownInk;
            }
        // Up to a tenth of the ink may be missing. With 200 ink pixels the limit is 180, so 170
        // shown is a fault, reported as 100 × 30 / 200 = 15%.
        if (ink > 0 && shownInk < kMostShown * ink)
            faults.push_back(named(*label) + " is covered: " + std::to_string(100 * (ink - shownInk) / ink) +
                             "% of its ink does not show");
    }
    return faults;
}

// Taps the centre of each enabled control through the root's own hit test and reports those that
// another view takes or that nothing answers.
std::vector<std::string> unreachableControlFaults(View& root)
{
    std::vector<std::string> faults;
    std::function<void(View&, bool)> visit = [&](View& view, bool touchable) {
        if (!shown(view))
            return;
        // Passed down through the recursion, because a view that refuses touches refuses them for
        // everything inside it. This is why the shared walk, which carries no state, is not used
        // here.
        touchable = touchable && view.isUserInteractionEnabled();
        if (const auto* control = dynamic_cast<const Control*>(&view); control && touchable && control->isEnabled()) {
            const Rect b = view.bounds();
            const Point centre{b.midX(), b.midY()};
            bool scrolledAway = false;
            // A centre outside the bounds of an enclosing scroll view can be brought into view by
            // scrolling, so it is not a fault.
            for (auto up = view.superview(); up && up.get() != &root; up = up->superview())
                if (dynamic_cast<const ScrollView*>(up.get()) &&
                    !up->bounds().contains(view.convertPointTo(centre, up.get())))
                    scrolledAway = true;
            const auto hit = scrolledAway ? nullptr : root.hitTest(view.convertPointTo(centre, &root));
            // A hit on something inside the control counts as reaching it.
            const bool reached = hit && (hit.get() == &view || hit->isDescendantOf(&view));
            // Controls a panel shows one at a time share one place; a layout holds them all.
            const bool alternate = hit && dynamic_cast<const Control*>(hit.get()) &&
                                   hit->superview().get() == view.superview().get() && hit->frame() == view.frame();
            // The message depends on the hit: a view that is not an ancestor lies on top, while an
            // ancestor or no hit at all means the control's centre is out of reach.
            if (!scrolledAway && !reached && !alternate)
                faults.push_back(view.className() + " tag " + std::to_string(view.tag()) + " at " +
                                 text(view.convertRectTo(b, &root)) + " takes no tap: " +
                                 (hit && !view.isDescendantOf(hit.get())
                                      ? "a " + hit->className() + " above it takes it"
                                      : "it lies outside its ancestors"));
        }
        for (const auto& child : view.subviews())
            visit(*child, touchable);
    };
    visit(root, true);
    return faults;
}

// Applies the word rule below to each shown label.
std::vector<std::string> runTogetherTextFaults(View& root)
{
    std::vector<std::string> faults;
    walk(root, [&](View& view) {
        const Label* label = textLabel(view);
        if (!label)
            return;
        if (runsWordsTogether(label->text()))
            faults.push_back(named(*label) + " runs its words together");
    });
    return faults;
}

// Looks for a capital straight after a small letter, as in "DelayTime". A word that starts with a
// digit is exempt up to the next space, so "10kHz" passes, while "kHz" by itself is reported.
bool runsWordsTogether(const std::string& t)
{
    bool unit = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The cast is needed because the character functions are undefined for negative values,
        // which a plain char can hold for bytes beyond ASCII.
        const auto c = static_cast<unsigned char>(t[i]);
        if (i == 0 || t[i - 1] == ' ')
            unit = std::isdigit(c) != 0;
        if (i > 0 && !unit && std::islower(static_cast<unsigned char>(t[i - 1])) && std::isupper(c))
            return true;
    }
    return false;
}

// Takes any font of the wanted family as the model. Families are compared, not names, so another
// weight of the same family is accepted.
std::vector<std::string> fontFaults(View& root, const std::string& familyFont)
{
    const std::string wanted = family(familyFont);
    std::vector<std::string> faults;
    walk(root, [&](View& view) {
        if (const Label* label = textLabel(view); label && family(label->font().name()) != wanted)
            faults.push_back(named(*label) + " is set in " + label->font().name());
    });
    return faults;
}

} // namespace PanelChecks

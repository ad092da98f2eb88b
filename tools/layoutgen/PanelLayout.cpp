/*
 * Turns one PanelDescription into its panel's layouts and the entries for the art they show.
 * controlsOf decides what each row of the model's table becomes and which outlet it gets;
 * PanelBuilder places those controls for one variant and one idiom, and generatePanel runs a fresh
 * builder for each. While placing, the builder gathers views, captions, wells and the sizes it
 * settled on, and writes the face and film entries afterwards, so that art and layout agree.
 * sharedPanelArt lists pictures that panels name in common.
 */
#include "PanelLayout.h"

#include "Application/Sources/Catalogue/ModelNames.h"
#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Catalogue/ParameterRowRoles.h"
#include "GeneratorError.h"
#include "Painters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <span>

namespace LayoutGen {

namespace {

using Json = nlohmann::json;

// Outlets number from zero, so sixteen knobs run from "knob0" to "knob15"; controlsOf raises an
// error when a count goes past its limit.
constexpr int kKnobOutlets = 16, kSwitchOutlets = 7, kSliderOutlets = 10;
constexpr float kCaption = 14;             // height of a caption under a control
constexpr float kCaptionSize = 9;          // its type size, before it shrinks to fit
constexpr float kTitle = 30;               // the band at the top that carries the model's name
constexpr float kNarrowestSwitchCell = 36; // room for a lever's caption of a word or two

// None marks a row that gets no view; controlsOf leaves such rows out of its list.
enum class Kind { None, Bypass, Knob, Rocker, Switch, Slider };

// One row that has a view, as controlsOf settled it. row is the index in the model's table and
// becomes the view's tag.
struct Control {
    int row = 0;
    Kind kind = Kind::None;
    int positions = 0; // stepped knobs
    std::string caption;
    std::string outlet;
    Slide slide = Slide::None;
};

struct Size {
    float width, height;
};

// A lever's frame: a toggle, or the track a slide lever's thumb runs along.
Size leverSize(const Control& c)
{
    switch (c.slide) {
    // The thumb in sharedPanelArt is 20 by 20, so a 44-point track leaves it 24 points to travel.
    case Slide::Horizontal: return {44, 20};
    case Slide::Vertical: return {20, 44};
    case Slide::None: break;
    }
    // The size of the LeverSwitch and PowerSwitch art. A stomp's foot switch does not come through
    // here; placeBypass gives it 56 by 56 itself.
    return {24, 34};
}

struct Geometry {
    float width = 0, height = 0;
    float knob = 0;   // the largest knob side
    float rocker = 0; // the pedal's rocker width (height is 1.3 times)
};

Geometry geometryFor(const PanelDescription& spec, bool tablet)
{
    // A tablet amp whose film has a name of its own may use knobs of 56 points; one that names the
    // same film as the phone stops at 44. Stomps ignore the tablet flag, as generatePanel makes
    // twins for amps only.
    if (spec.amp)
        return tablet ? Geometry{1024, 280, spec.tabletPrefix ? 56.0f : 44.0f, 0} : Geometry{262, 300, 36, 0};
    return Geometry{200, 300, 48, 110};
}

bool contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string stripPng(const std::string& name)
{
    // The size must exceed four, so a name that is nothing but ".png" is left as it stands.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? name.substr(0, name.size() - 4) : name;
}

// Walks the table from the first row to the last, so the order of the rows fixes the outlet
// numbers and, within each group of controls, the order on the panel.
std::vector<Control> controlsOf(const PanelDescription& spec, std::span<const tParameterInfo> rows)
{
    const std::string_view model = ParameterRowRoles::ModelName(rows);
    std::vector<Control> controls;
    int knobs = 0, switches = 0, sliders = 0;
    // The next number of a kind that no outlet override has taken.
    const auto next = [&spec](const char* kind, int& count) {
        const auto taken = [&](int n) {
            return std::any_of(spec.outlets.begin(), spec.outlets.end(),
                               [&](const OutletOverride& outlet) { return outlet.outlet == kind + std::to_string(n); });
        };
        // When an override claims "knob1", three ordinary knobs get "knob0", "knob2" and "knob3",
        // and the counter ends at 4.
        while (taken(count))
            ++count;
        return kind + std::to_string(count++);
    };
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const tParameterInfo& info = rows[static_cast<std::size_t>(r)];
        const std::string_view name = ParameterRowRoles::ControlName(info, model);
        Control control{r, Kind::None, 0, ParameterRowRoles::Caption(name), {}};
        // The order of these tests is their precedence. A bypass comes first, so it stays even
        // when the only list leaves it out. A placeholder, a row that carries a value, a pad row
        // or one missing from a given only list then gets no control, even if another override
        // names it. The slider and rocker overrides win over the table's two-state mark.
        if (ParameterRowRoles::IsBypass(name))
            control.kind = Kind::Bypass;
        else if (ParameterRowRoles::IsPlaceholder(info, name) || ParameterRowRoles::CarriesValue(info) ||
                 contains(spec.pad, r) || (!spec.only.empty() && !contains(spec.only, r)))
            control.kind = Kind::None;
        else if (contains(spec.sliders, r))
            control.kind = Kind::Slider;
        else if (spec.rocker == r)
            control.kind = Kind::Rocker;
        else if (info.isTwoState)
            control.kind = Kind::Switch;
        else
            control.kind = Kind::Knob;
        // A step entry on a row that became a fader, a switch or the rocker has no effect.
        for (const auto& step : spec.steps)
            if (step.tag == r && control.kind == Kind::Knob)
                control.positions = step.positions;
        const auto own = std::find_if(spec.outlets.begin(), spec.outlets.end(),
                                      [r](const OutletOverride& outlet) { return outlet.tag == r; });
        // A row with an outlet of its own uses up no number and leaves the loop early, so the
        // ordinary rows after it carry on the count. An override on a row without a control is
        // passed over.
        if (own != spec.outlets.end() && control.kind != Kind::None) {
            control.outlet = own->outlet;
            control.slide = own->slide;
            controls.push_back(control);
            continue;
        }
        switch (control.kind) {
        case Kind::Knob:
        // The rocker takes its number from the same series as the knobs and counts towards their
        // sixteen.
        case Kind::Rocker: control.outlet = next("knob", knobs); break;
        case Kind::Switch: control.outlet = next("switch", switches); break;
        case Kind::Slider: control.outlet = next("slider", sliders); break;
        case Kind::Bypass: control.outlet = "onOffSwitch"; break;
        case Kind::None: break;
        }
        if (control.kind != Kind::None)
            controls.push_back(control);
    }
    // Each counter stands one past the highest number handed out, skipped ones included, so this
    // limits the numbers themselves and not just how many controls there are.
    const auto tooMany = [&](int count, int outlets, const char* what) {
        if (count > outlets)
            throw ArtKit::GeneratorError(spec.file, spec.entry,
                                         std::to_string(count) + " " + what + " but a panel has " +
                                             std::to_string(outlets) + " outlets");
    };
    tooMany(knobs, kKnobOutlets, "knobs");
    tooMany(switches, kSwitchOutlets, "switches");
    tooMany(sliders, kSliderOutlets, "sliders");
    return controls;
}

// The layout gets whole points, while the placement code goes on with the unrounded values.
Json frame(float x, float y, float w, float h)
{
    return Json::array({std::round(x), std::round(y), std::round(w), std::round(h)});
}

// Places one variant on one idiom. It holds references to the description and the variant, which
// must outlive it. Its lists only grow, so an instance serves a single call of build.
class PanelBuilder {
public:
    PanelBuilder(const PanelDescription& spec, const PanelVariant& variant, bool tablet)
        : spec_(spec), variant_(variant), tablet_(tablet), geometry_(geometryFor(spec, tablet)),
          rows_(spec.amp ? AmpParameterRows(spec.model) : StompParameterRows(spec.model))
    {
    }

    // On a tablet the layout and its face carry "iPad_" whatever tabletPrefix says. Film and
    // sample take it only when the description asks for it, and otherwise both idioms use one
    // name.
    std::string layoutName() const { return (tablet_ ? "iPad_" : "") + variant_.layout; }
    std::string faceName() const { return layoutName() + "Face"; }
    // The model's name as its list shows it, so the panel reads the same; the rows' common
    // name for a model the table lacks.
    std::string modelTitle() const
    {
        const ModelNames::Names* names = spec_.amp ? ModelNames::Amp(spec_.model) : ModelNames::Stomp(spec_.model);
        return names ? names->title : ParameterRowRoles::Caption(ParameterRowRoles::ModelName(rows_));
    }
    std::string sampleName() const { return (tablet_ && spec_.tabletPrefix ? "iPad_" : "") + variant_.sample; }
    std::string filmName() const { return (tablet_ && spec_.tabletPrefix ? "iPad_" : "") + variant_.film; }

    GeneratedLayout build(std::vector<Json>& art)
    {
        // This vector must stay alive and unchanged until build returns: checkStacks stores
        // pointers into it, and place follows them. The stacks are therefore checked before
        // anything is placed.
        const auto controls = controlsOf(spec_, rows_);
        checkStacks(controls);
        placeControls(controls);
        // Takes a copy of the views gathered so far; whatever is added from here on has to go into
        // root itself.
        Json root = {
            {"class", "View"}, {"frame", frame(0, 0, geometry_.width, geometry_.height)}, {"subviews", subviews_}};
        Json face = {{"class", "ImageView"},
                     {"frame", frame(0, 0, geometry_.width, geometry_.height)},
                     {"image", faceName() + ".png"}};
        if (spec_.amp)
            face["outlet"] = "ampBody";
        // Put at the front of the list so that the painted face lies behind the controls.
        root["subviews"].insert(root["subviews"].begin(), face);
        if (spec_.amp)
            addAmpMarks(root["subviews"]);
        // Works on a copy, because the steps below remove keys and the same description serves the
        // other variants and the tablet twin.
        for (Json view : spec_.views) {
            if (view.contains("beside"))
                placeBeside(view);
            // A view of the panel's own may name its caption, which the face carries under it.
            if (const auto caption = view.find("caption"); caption != view.end()) {
                // The frame exists by now: the description gave it, or placeBeside has just
                // written it. The caption's place is measured from it, so the two steps cannot
                // change places.
                const Json& f = view["frame"];
                const float x = f[0].get<float>(), y = f[1].get<float>(), width = f[2].get<float>();
                captions_.push_back(
                    {{"text", *caption}, {"frame", frame(x - 5, y + f[3].get<float>() + 1, width + 10, kCaption)}});
                view.erase(caption);
            }
            root["subviews"].push_back(view);
        }
        // Only now are the captions complete and the sizes of the knobs and the rocker known.
        art.push_back(faceArt());
        art.push_back(filmArt());
        return GeneratedLayout{layoutName(), Json{{"format", 1}, {"owner", ownerClass()}, {"root", root}}};
    }

private:
    std::string ownerClass() const
    {
        if (!spec_.panelClass.empty())
            return spec_.panelClass;
        return spec_.amp ? "AmpBase" : "StompAmpModule";
    }

    // To the right of the row's control, centred on it, or to its left where the panel ends.
    void placeBeside(Json& view) const
    {
        const int row = view["beside"].get<int>();
        // place records a stack under the one row it was called for, so a view beside another row
        // of that stack ends in this error as well.
        const auto control = placed_.find(row);
        if (control == placed_.end())
            throw ArtKit::GeneratorError(spec_.file, spec_.entry,
                                         "a view beside row " + std::to_string(row) + ", which has no control");
        const auto& [x, y, width, height] = control->second;
        const float w = view["size"][0].get<float>(), h = view["size"][1].get<float>();
        const float right = x + width + kBesideGap;
        // On a 262-point panel, a 40-point view beside a 36-point knob at x = 200 would begin at
        // 240 and end at 280, past the edge. It goes to the left instead, at 200 - 4 - 40 = 156.
        view["frame"] = frame(right + w <= geometry_.width ? right : x - kBesideGap - w, y + (height - h) / 2, w, h);
        view.erase("beside");
        view.erase("size");
    }

    static constexpr float kBesideGap = 4;

    struct Cell {
        const Control* control;
        float width, height;
    };

    // The rows of the stack a row stands in, or none.
    const std::vector<int>* stackOf(int row) const
    {
        // checkTags lets a row stand in one stack at most, so the first match is the only one.
        for (const auto& stack : spec_.stacks)
            if (contains(stack, row))
                return &stack;
        return nullptr;
    }

    // The stack's first row takes the place; the others are drawn on it.
    bool stackedBehind(int row) const
    {
        const auto* stack = stackOf(row);
        return stack && stack->front() != row;
    }

    // Every row of a stack has a control, all of one kind, so they fit one place.
    void checkStacks(const std::vector<Control>& controls)
    {
        // A stack gets one frame and one well, taken from its first row, so kind and slide must
        // agree on every row. A row that ended up with no control is absent from the list and
        // fails here too. The bypass is refused because it has a place of its own.
        for (const auto& stack : spec_.stacks)
            for (const int row : stack) {
                const auto found =
                    std::find_if(controls.begin(), controls.end(), [row](const Control& c) { return c.row == row; });
                const auto head = std::find_if(controls.begin(), controls.end(),
                                               [&stack](const Control& c) { return c.row == stack.front(); });
                if (found == controls.end() || head == controls.end() || found->kind != head->kind ||
                    found->slide != head->slide || found->kind == Kind::Bypass)
                    throw ArtKit::GeneratorError(spec_.file, spec_.entry,
                                                 "the stack of row " + std::to_string(stack.front()) +
                                                     " needs controls of one kind on every row");
                // place reads this map to draw every row of the stack, not just the first.
                stacked_[row] = &*found;
            }
    }

    // Fills the panel from the top down: channel switches, rocker, faders, keys and pad where the
    // description has them, then the knob grid in what remains above the switch band. top moves
    // down with each part, so the order of the blocks is the order on the panel.
    void placeControls(const std::vector<Control>& controls)
    {
        std::vector<const Control*> grid, switches, sliders;
        const Control* bypass = nullptr;
        const Control* rocker = nullptr;
        for (const Control& c : controls) {
            // The first row stands for the whole stack in the sums below; place adds the others on
            // the same spot.
            if (stackedBehind(c.row))
                continue;
            if (c.kind == Kind::Bypass)
                bypass = &c;
            else if (c.kind == Kind::Rocker)
                rocker = &c;
            else if (c.kind == Kind::Slider)
                sliders.push_back(&c);
            else if (c.kind == Kind::Switch && !isSyncSwitch(c.row))
                switches.push_back(&c);
            else if (c.kind == Kind::Knob)
                grid.push_back(&c);
        }
        // A tempo-sync switch stands right after its time knob, or the stack that holds it.
        std::vector<const Control*> ordered;
        for (const Control* knob : grid) {
            ordered.push_back(knob);
            // Only a stack's first row is in the grid, so the time knob may be one of the rows
            // behind it; its switch then follows the stack.
            const auto* stack = stackOf(knob->row);
            for (const auto& [time, sync] : spec_.tempoSync)
                if (time == knob->row || (stack && contains(*stack, time)))
                    for (const Control& c : controls)
                        if (c.row == sync && c.kind == Kind::Switch)
                            ordered.push_back(&c);
        }
        const float w = geometry_.width, h = geometry_.height;
        // A stomp keeps its lowest 84 points free: placeBypass puts the lamp at h - 82 and the
        // foot switch under it. On a 300-point panel the other controls end at 216.
        const float footRoom = spec_.amp ? 0 : 84;
        float top = kTitle, bottom = h - footRoom;
        if (spec_.amp) {
            // The power lever, its lamp, the thumb mark and the logo stand in these 60 points. The
            // other controls end at 240 on the phone and at 220 on the tablet.
            bottom = h - 60;
            if (spec_.channelSwitchRow) {
                // Three quarters of the width, or all of it when the captions would not fit.
                const float rowWidth =
                    w * 0.75f / static_cast<float>(switches.size()) < kNarrowestSwitchCell ? w : w * 0.75f;
                // On a 262-point panel three quarters is 196.5 points. Five switches get 39.3 each
                // and keep to it; six would get 32.75, less than 36, and so spread over the full
                // width. With no switches the division gives infinity and placeRow returns at
                // once, though the 52 points are taken all the same.
                placeRow(switches, top, rowWidth, 48);
                top += 52;
                // Emptied so that the switches are not placed again at the foot and no band is
                // kept for them there.
                switches.clear();
            }
        }
        if (rocker) {
            // The rocker gives up height for the knobs under it: they share one dial film, and a
            // knob squeezed below its film's size would be drawn over its caption.
            const bool leversBeside = switches.size() <= 2;
            // The height the grid needs with knobs at full size, worked out before the rocker
            // takes its share.
            const float knobsRoom =
                static_cast<float>(gridRows(ordered.size(), geometry_.knob, w)) * (geometry_.knob + kCaption + 4);
            // With three knobs and up to two levers on a 200 by 300 pedal, the knobs need one row
            // of 48 + 14 + 4 = 66. That leaves 216 - 30 - 66 - 14 - 4 = 102, so the rocker is
            // floor(102 / 1.3) = 78 wide and 101 high. The grid then starts at 149 and has 67
            // points, one more than it needs.
            const float room = bottom - top - knobsRoom - (leversBeside ? 0 : 48) - kCaption - 4;
            // Whole points, as the rocker's film is made.
            const float rw = std::min(geometry_.rocker, std::floor(room / 1.3f)), rh = std::round(rw * 1.3f);
            // filmArt makes the rocker's film at this width, so it must be the width that was
            // placed.
            rockerWidth_ = rw;
            place(*rocker, (w - rw) / 2, top, rw, rh);
            // Up to two levers stand on either side of the rocker, clear of the knobs and
            // the mode control under it.
            if (leversBeside) {
                // Left edges of a 24-point slot centred in the strip on each side. Beside a rocker
                // 78 points wide the strips are 61 wide, and the slots begin at 18.5 and 157.5. A
                // lever of another width is centred on the same slot.
                const float side = (w - rw) / 2, x[] = {(side - 24) / 2, w - side + (side - 24) / 2};
                for (std::size_t i = 0; i < switches.size(); ++i) {
                    const Size lever = leverSize(*switches[i]);
                    place(*switches[i], x[i] + (24 - lever.width) / 2, top + (rh - lever.height) / 2, lever.width,
                          lever.height);
                }
                switches.clear();
            }
            top += rh + kCaption + 4;
        }
        if (!sliders.empty()) {
            // The height is cut where the panel is short. On a stomp with nothing above the
            // faders, 186 - 14 - 40 gives faders of 132 points and leaves 36 points below their
            // captions.
            const float sw = 22, sh = std::min(150.0f, bottom - top - kCaption - 40);
            placeRow(sliders, top, w, sh, sw);
            top += sh + kCaption + 4;
        }
        if (spec_.keys)
            placeKeys(top);
        if (!spec_.pad.empty()) {
            placePad(top);
            // The pad's 100 points and a gap of 4. placePad takes top by value, unlike placeKeys,
            // which moves it on by itself.
            top += 104;
        }
        // Holds a 34-point toggle and its 14-point caption. The band is zero when the switches
        // already stand beside the rocker or in the channel row.
        const float switchBand = switches.empty() ? 0 : 48;
        placeGrid(ordered, top, bottom - switchBand, w);
        if (!switches.empty())
            placeRow(switches, bottom - switchBand, spec_.amp ? w * 0.75f : w, 34);
        if (bypass)
            placeBypass(*bypass);
    }

    bool isSyncSwitch(int row) const
    {
        // Keeps a sync switch out of the common switch row, since placeControls sets it into the
        // grid behind its time knob.
        return std::any_of(spec_.tempoSync.begin(), spec_.tempoSync.end(),
                           [row](const auto& pair) { return pair.second == row; });
    }

    bool isSyncedKnob(int row) const
    {
        return std::any_of(spec_.tempoSync.begin(), spec_.tempoSync.end(),
                           [row](const auto& pair) { return pair.first == row; });
    }

    // Knobs (and sync switches) in a grid that fits the band, knobs as large as the style
    // allows.
    void placeGrid(const std::vector<const Control*>& items, float top, float bottom, float width)
    {
        // With nothing to place, knobSide_ keeps the largest size it started with.
        if (items.empty())
            return;
        const float band = std::max(bottom - top, 1.0f);
        // A pedal's knobs share one dial film, so they keep its size; the others' films are
        // made at the size the grid gives them.
        const float smallest = spec_.style == "pedal" ? geometry_.knob : 12;
        float side = geometry_.knob;
        // Fewer points per knob can mean more columns, so the rows are counted again for each
        // size. Nine stomp knobs in a band of 186 points need 3 * 66 = 198 at 48 and 192 at 46; at
        // 44 they need exactly 186 and stay there. The loop also ends at the smallest size.
        while (static_cast<float>(gridRows(items.size(), side, width)) * (side + kCaption + 4) > band &&
               side > smallest)
            side -= 2;
        // filmArt reads this, so the film's frames come out as large as the knobs.
        knobSide_ = side;
        // A short list spreads over the whole width: two knobs on a wide amp get two half-width
        // cells instead of the first two of fifteen.
        const int perRow = std::min(gridColumns(side, width), static_cast<int>(items.size()));
        const float cellW = (width - 2 * kGridMargin) / static_cast<float>(perRow);
        const float cellH = side + kCaption + 4;
        // Half of the height left over goes above the first row, which centres the grid in its
        // band.
        const float y0 = top + (band - static_cast<float>(gridRows(items.size(), side, width)) * cellH) / 2;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
            const float cx = kGridMargin + cellW * (static_cast<float>(column) + 0.5f);
            const float y = y0 + static_cast<float>(row) * cellH;
            // A sync switch keeps its lever's size and is centred on the height of the knobs in
            // its row.
            if (items[i]->kind == Kind::Switch) {
                const Size lever = leverSize(*items[i]);
                place(*items[i], cx - lever.width / 2, y + (side - lever.height) / 2, lever.width, lever.height,
                      "LeverSwitch", cellW);
            } else
                place(*items[i], cx - side / 2, y, side, side, "LeverSwitch", cellW);
        }
    }

    static constexpr float kGridMargin = 8;

    int gridColumns(float side, float width) const
    {
        // Each knob claims 10 points besides its own side: (1024 - 16) / (56 + 10) gives 15
        // columns on the tablet, (200 - 16) / (48 + 10) gives 3 on a stomp. At least one column is
        // returned because callers divide by the result.
        const int columns = std::max(1, static_cast<int>((width - 2 * kGridMargin) / (side + 10)));
        // Small knobs would let a stomp fit more across, 8 at 12 points, but it stays at three.
        return spec_.amp ? columns : std::min(columns, 3);
    }

    int gridRows(std::size_t items, float side, float width) const
    {
        const int columns = gridColumns(side, width);
        // Rounds up: 7 items in 3 columns need 3 rows. No items need no rows, so a rocker without
        // knobs below it gets that height too.
        return (static_cast<int>(items) + columns - 1) / columns;
    }

    // Centres one item in each of equally wide cells. height and itemWidth apply to faders only;
    // other controls take their size from leverSize, whatever the caller passes.
    void placeRow(const std::vector<const Control*>& items, float top, float width, float height, float itemWidth = 24)
    {
        if (items.empty())
            return;
        const float cellW = width / static_cast<float>(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const bool slider = items[i]->kind == Kind::Slider;
            const Size size = slider ? Size{itemWidth, height} : leverSize(*items[i]);
            place(*items[i], cellW * (static_cast<float>(i) + 0.5f) - size.width / 2, top, size.width, size.height,
                  "LeverSwitch", cellW);
        }
    }

    // Adds the keys without going through place, so they get no caption, no well and no entry in
    // placed_. Six stand in a line at steps of 28 points, the last one ending at 16 + 5 * 28 + 24
    // = 180. Thirteen keys take three lines and move top on by 3 * 28 + 4 = 88.
    void placeKeys(float& top)
    {
        const int first = spec_.keys->first, last = spec_.keys->second;
        const int count = last - first + 1;
        const int perRow = 6;
        for (int i = 0; i < count; ++i) {
            const float x = 16 + static_cast<float>(i % perRow) * 28, y = top + static_cast<float>(i / perRow) * 28;
            subviews_.push_back({{"class", "UXSwitch"},
                                 {"frame", frame(x, y, 24, 24)},
                                 {"tag", first + i},
                                 {"image", "PitchKeyOff.png"},
                                 {"highlightedImage", "PitchKeyOn.png"}});
        }
        top += static_cast<float>((count + perRow - 1) / perRow) * 28 + 4;
    }

    // The pad's surface holds the finger mark, which moves within the surface's bounds.
    void placePad(float top)
    {
        // The picture and the mark are placed from the pad's own corner, so the mark starts in the
        // middle at (65, 40). The picture comes first in the list, which puts the mark over it.
        const float w = geometry_.width, padW = 150, padH = 100, mark = 20;
        const Json image = {{"class", "ImageView"}, {"frame", frame(0, 0, padW, padH)}, {"image", "MorphPad.png"}};
        const Json finger = {{"class", "UIMovePoint"},
                             {"frame", frame((padW - mark) / 2, (padH - mark) / 2, mark, mark)},
                             {"outlet", "fingerMark"},
                             {"image", "PitchKeyOn.png"}};
        subviews_.push_back({{"class", "View"},
                             {"frame", frame((w - padW) / 2, top, padW, padH)},
                             {"subviews", Json::array({image, finger})}});
    }

    void placeBypass(const Control& bypass)
    {
        const float w = geometry_.width, h = geometry_.height;
        if (spec_.amp) {
            const Size lever = leverSize(bypass);
            // The centre stays 32 points from the right edge and 35 from the foot whatever the
            // lever's size: a 34-point toggle starts at h - 52, a 20-point slide lever at h - 45.
            place(bypass, w - 32 - lever.width / 2, h - 52 - (lever.height - 34) / 2, lever.width, lever.height,
                  "PowerSwitch");
            subviews_.push_back({{"class", "ImageView"},
                                 {"frame", frame(w - 70, h - 44, 14, 14)},
                                 {"outlet", "onOffLed"},
                                 {"image", "AmpLedOn.png"}});
        } else {
            // The foot switch ends 10 points above the panel's foot, and the lamp ends 2 points
            // above the switch.
            place(bypass, (w - 56) / 2, h - 66, 56, 56, "FootSwitch");
            subviews_.push_back({{"class", "ImageView"},
                                 {"frame", frame((w - 14) / 2, h - 82, 14, 14)},
                                 {"outlet", "onOffLed"},
                                 {"image", "StompLedOn.png"}});
        }
    }

    // `cell` is the width of the cell the control stands in, which its caption keeps to (0:
    // a control on its own, whose caption may reach 16 points past either side).
    void place(const Control& c, float x, float y, float width, float height, const std::string& lever = "LeverSwitch",
               float cell = 0)
    {
        // A 36-point knob in a cell of 49.2 points has its caption held to 47.2, so captions in
        // neighbouring cells do not touch. On its own the knob's caption could be 68 wide.
        const float room = cell > 0 ? std::min(width + 32, cell - 2) : width + 32;
        if (const auto* stack = stackOf(c.row)) {
            // Controls shown one at a time share the place's well, which one of them always
            // covers; each carries its own caption, so a hidden one leaves nothing drawn.
            for (const int row : *stack) {
                Json node = controlNode(*stacked_.at(row), x, y, width, height, lever);
                // Counted from the control's corner, not the panel's, so height + 1 is the line
                // just below it. ownCaption writes the numbers as they come, which is why they are
                // rounded here.
                node["subviews"] = ownCaption(stacked_.at(row)->caption, std::round((width - room) / 2),
                                              std::round(height + 1), std::round(room));
                // Until the panel picks one, the first shows.
                if (row != stack->front())
                    node["hidden"] = true;
                subviews_.push_back(node);
            }
        } else {
            const Json node = controlNode(c, x, y, width, height, lever);
            if (node.is_null())
                return;
            subviews_.push_back(node);
            if (c.kind != Kind::Bypass)
                captions_.push_back(
                    {{"text", c.caption}, {"frame", frame(x + (width - room) / 2, y + height + 1, room, kCaption)}});
        }
        // Kept unrounded for placeBeside, which measures from the control.
        placed_[c.row] = {x, y, width, height};
        // One well for each place, however many controls share it. The slot test comes first, so a
        // bypass or switch shown as a slide lever gets a slot and not a foot or lever well.
        wells_.push_back({{"kind", c.kind == Kind::Slider || c.slide != Slide::None ? "slot"
                                   : c.kind == Kind::Switch                         ? "lever"
                                   : c.kind == Kind::Bypass                         ? "foot"
                                                                                    : "dial"},
                          {"frame", frame(x, y, width, height)}});
    }

    // A caption that belongs to its control: labels under it, fitted and broken into lines
    // as the face paints its captions, in the face's ink.
    Json ownCaption(const std::string& text, float x, float y, float width) const
    {
        const auto& e = spec_.enclosure;
        // One colour channel serves for red, green and blue alike, so the ink is written as a
        // grey.
        const float ink = ArtGen::inkOn(Platform::UI::Color::rgba(e[0], e[1], e[2])).r;
        const Platform::UI::Rect rect(x, y, width, kCaption);
        const auto layout = ArtGen::layoutCaption(text, "system-bold", kCaptionSize, rect);
        Json labels = Json::array();
        for (const auto& [line, box] : layout.lines) {
            // Text that fits on one line takes the whole caption rectangle. Broken lines keep the
            // height of their own boxes but the full width, so they are all centred on the same
            // axis.
            const bool whole = layout.lines.size() == 1;
            labels.push_back({{"class", "Label"},
                              {"frame", Json::array({rect.minX(), whole ? rect.minY() : box.minY(), rect.width(),
                                                     whole ? rect.height() : box.height()})},
                              {"text", whole ? text : line},
                              {"fontName", "system-bold"},
                              {"fontSize", layout.font.size()},
                              {"textAlignment", "center"},
                              {"textColor", Json::array({ink, ink, ink})}});
        }
        return labels;
    }

    // The control's view, or null for a row without one.
    Json controlNode(const Control& c, float x, float y, float width, float height, const std::string& lever) const
    {
        Json node = {{"frame", frame(x, y, width, height)}, {"tag", c.row}, {"outlet", c.outlet}};
        switch (c.kind) {
        case Kind::Knob:
        case Kind::Rocker:
            // A tempo-synced time knob steps through the note divisions; its panel sets how many.
            node["class"] = c.positions > 0 || isSyncedKnob(c.row) ? "UXKnobTrigger" : "UXKnob";
            // A pedal's own film is made for the rocker, as filmArt shows, so its small knobs name
            // the common dial instead.
            node["image"] = spec_.style == "pedal" && c.kind == Kind::Knob ? "ChorusDialsFilmFirst.png" : sampleName();
            if (c.positions > 0)
                node["triggerValuesCount"] = c.positions;
            node["actions"] = Json::array({{{"event", "valueChanged"}, {"selector", "onKnob:"}}});
            break;
        case Kind::Slider:
            node["class"] = "UXKnobCursorVerticalBottom";
            node["image"] = "FaderCap.png";
            node["actions"] = Json::array({{{"event", "valueChanged"}, {"selector", "onSlider:"}}});
            break;
        case Kind::Switch:
        case Kind::Bypass: {
            // A slide lever's thumb is drawn at one end of its track, which the face carries.
            const std::string image = c.slide == Slide::None ? lever : "SlideThumb";
            node["class"] = c.slide == Slide::None ? "UXSwitch" : "UXSlideSwitch";
            // Both states are built from one stem, which has to be a lever name in sharedPanelArt:
            // "LeverSwitch" leads to LeverSwitchOff.png and LeverSwitchOn.png.
            node["image"] = image + "Off.png";
            node["highlightedImage"] = image + "On.png";
            node["actions"] = Json::array({{{"event", "valueChanged"}, {"selector", "onButton:"}}});
            break;
        }
        // place takes this null as a sign to add neither a view nor a well.
        case Kind::None: return Json();
        }
        return node;
    }

    // build calls this after the face and the controls are in the list, so the marks come on top.
    // The logo starts out hidden and has an outlet through which the panel can show it.
    void addAmpMarks(Json& subviews) const
    {
        const float w = geometry_.width, h = geometry_.height;
        subviews.push_back({{"class", "ImageView"},
                            {"frame", frame(8, h - 14, 40, 6)},
                            {"outlet", "knobsThumb"},
                            {"image", "KnobsThumb.png"}});
        subviews.push_back({{"class", "ImageView"},
                            {"frame", frame(w / 2 - 50, h - 36, 100, 24)},
                            {"outlet", "tonewellLogo"},
                            {"image", "TonewellLogo.png"},
                            {"hidden", true}});
    }

    // The name is the one build gave the face view, less ".png", and the size is the panel's, so
    // the picture fills the view without scaling.
    Json faceArt() const
    {
        return {{"family", "face"},
                {"name", faceName()},
                {"size", {geometry_.width, geometry_.height}},
                {"enclosure", spec_.enclosure},
                {"style", spec_.style},
                {"title", modelTitle()},
                {"captions", captions_},
                {"wells", wells_}};
    }

    Json filmArt() const
    {
        const bool pedal = spec_.style == "pedal";
        // A pedal's film follows the rocker and not its knobs. The height is rounded as in
        // placeControls, so a width of 78 gives 101 in both places.
        const float side = pedal ? rockerWidth_ : std::min(geometry_.knob, knobSide_);
        return {{"family", pedal ? "rocker" : "rotary"},
                {"name", stripPng(filmName())},
                {"sample", stripPng(sampleName())},
                {"size", pedal ? Json{side, std::round(side * 1.3f)} : Json{side, side}},
                {"frames", 64}};
    }

    const PanelDescription& spec_;
    const PanelVariant& variant_;
    bool tablet_;
    // Declared ahead of rockerWidth_ and knobSide_, whose initialisers read it.
    Geometry geometry_;
    std::span<const tParameterInfo> rows_;
    Json subviews_ = Json::array();
    Json captions_ = Json::array();
    Json wells_ = Json::array();
    std::map<int, const Control*> stacked_;      // the control of every stacked row
    std::map<int, std::array<float, 4>> placed_; // where each row's control stands
    // What the placement gave the rocker's width and the grid's knobs.
    float rockerWidth_ = geometry_.rocker, knobSide_ = geometry_.knob;
};

} // namespace

PanelOutput generatePanel(const PanelDescription& spec)
{
    PanelOutput out;
    // Pointers into spec, so the loop treats the main layout like the further ones and puts it
    // first.
    std::vector<const PanelVariant*> variants{&spec.main};
    for (const auto& v : spec.variants)
        variants.push_back(&v);
    for (const PanelVariant* variant : variants) {
        // rfind with position 0 looks at the beginning of the name only. An amp layout that begins
        // with "Amp" or "CorvaneAmp" gets a tablet twin; other amp layouts and the stomps get the
        // one size.
        const bool twin =
            spec.amp && (variant->layout.rfind("Amp", 0) == 0 || variant->layout.rfind("CorvaneAmp", 0) == 0);
        // Captions, wells and sizes stay in a builder, so each layout needs a new one, while all
        // of them add to the same art list.
        out.layouts.push_back(PanelBuilder(spec, *variant, false).build(out.art));
        if (twin)
            out.layouts.push_back(PanelBuilder(spec, *variant, true).build(out.art));
    }
    return out;
}

std::vector<nlohmann::json> sharedPanelArt()
{
    const auto lever = [](const char* name, float w, float h, const char* shape) {
        return Json{{"family", "lever"}, {"name", name}, {"size", {w, h}}, {"shape", shape}};
    };
    const auto plate = [](const char* name, float w, float h, const char* shape) {
        return Json{{"family", "plate"}, {"name", name}, {"size", {w, h}}, {"shape", shape}};
    };
    // The sizes repeat the frames used above, such as 24 by 34 for the toggle, 56 by 56 for the
    // foot switch and 150 by 100 for the pad, so a change to one of those frames needs the same
    // change here. Nothing in the list depends on a description.
    return {
        lever("LeverSwitch", 24, 34, "toggle"),
        lever("PowerSwitch", 24, 34, "rocker"),
        lever("FootSwitch", 56, 56, "foot"),
        lever("PitchKey", 24, 24, "key"),
        lever("SlideThumb", 20, 20, "slide"),
        {{"family", "led"}, {"name", "StompLedOn"}, {"size", {14, 14}}, {"color", {0.95, 0.12, 0.08}}},
        {{"family", "led"}, {"name", "StompLedBlue"}, {"size", {14, 14}}, {"color", {0.15, 0.45, 0.98}}},
        {{"family", "led"}, {"name", "AmpLedOn"}, {"size", {14, 14}}, {"color", {0.98, 0.72, 0.10}}},
        plate("KnobsThumb", 40, 6, "thumb"),
        plate("TonewellLogo", 100, 24, "logo"),
        plate("MorphPad", 150, 100, "pad"),
        plate("FaderCap", 22, 16, "fader"),
    };
}

} // namespace LayoutGen

#pragma once
// One entry of panels.json: which layout fronts an amp or stomp model, the knob film it
// names, its enclosure colour and placement style, and the hand overrides where the rows of
// the model's table alone do not say how its panel looks.

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace LayoutGen {

struct PanelVariant {
    std::string layout;
    std::string film;   // the knob film matrix, as the panel names it ("X_hv.png")
    std::string sample; // the single-frame sample that sizes the film's frames
};

struct StepOverride {
    int tag = 0;
    int positions = 0; // a stepped knob with this many positions
};

enum class Slide { None, Horizontal, Vertical };

// A control that connects to an outlet of the panel class's choosing: one of its own, or a
// numbered one ("knob3") the class expects on this row, which the rows in order then skip.
struct OutletOverride {
    int tag = 0;
    std::string outlet;
    Slide slide = Slide::None; // a two-state row shown as a slide lever that moves this way
};

struct PanelDescription {
    std::string file;  // panels.json's path and
    std::string entry; // the entry ("amps[3]"), for messages
    bool amp = false;
    int model = 0;
    PanelVariant main;
    std::vector<PanelVariant> variants; // further layouts of the same model (editions)
    bool tabletPrefix = false;          // amps: the tablet twin names its film with "iPad_"
    std::array<float, 3> enclosure{};
    std::string style;      // "amp", "stomp", "pedal", "eq" or "vocal"
    std::string panelClass; // the class that owns the layout; empty for the panel base

    std::vector<int> sliders;                   // rows shown as faders
    std::vector<int> only;                      // when given, the only rows with controls
    std::optional<int> rocker;                  // the row the pedal's rocker drives
    std::vector<StepOverride> steps;            // stepped knobs
    std::vector<std::pair<int, int>> tempoSync; // (time knob row, sync switch row) side by side
    std::vector<std::vector<int>> stacks;       // rows whose controls share one place, shown one at a time
    std::optional<std::pair<int, int>> keys;    // tags of the key buttons, first to last
    std::vector<int> pad;                       // rows the touch pad drives
    bool channelSwitchRow = false;              // switches above the knobs, as a channel strip
    std::vector<OutletOverride> outlets;        // controls that connect to the class's own outlets
    // Views of the panel's own (meters, labels, LEDs): each at its "frame" on both idioms, or
    // of a "size" "beside" the control of a row, wherever the idiom placed it.
    std::vector<nlohmann::json> views;

    // Views or outlets only the panel's own class knows, so the layout names that class.
    bool ownsViews() const { return !outlets.empty() || !views.empty() || !pad.empty(); }
};

// Every entry of the file, amps first; raises a GeneratorError naming the file, the entry
// and the reason on the first fault, including a model outside the catalogue or a tag its
// table lacks.
std::vector<PanelDescription> readPanelDescriptions(const std::filesystem::path& file);

} // namespace LayoutGen

#pragma once
// The layouts of one model's panel, on each idiom it exists on, and the art they name: the
// face captioned with the catalogue's row names, and the knob film.
//
// Controls follow the model's table: a control's tag is its row; the bypass row is the
// `onOffSwitch`; two-state rows get switches (`switch0`...), other rows knobs (`knob0`...),
// fader rows sliders (`slider0`...), each kind numbered contiguously in row order. Unused
// slots and rows that carry a value as their position get no control.

#include "PanelDescription.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace LayoutGen {

struct GeneratedLayout {
    std::string name;
    nlohmann::json document;
};

struct PanelOutput {
    std::vector<GeneratedLayout> layouts;
    std::vector<nlohmann::json> art; // art entries, in the manifest's form
};

// Raises a GeneratorError when the model has more controls of a kind than the panel has
// outlets for.
PanelOutput generatePanel(const PanelDescription& spec);

// The images every panel shares: switch levers, footswitches, LEDs, the thumb and logos.
std::vector<nlohmann::json> sharedPanelArt();

} // namespace LayoutGen

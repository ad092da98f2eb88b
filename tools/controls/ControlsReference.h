#pragma once
// The controls reference (docs/controls.md): the chain's sections, every amp's and stomp's
// product code, and every row of every model as the command line's --set addresses it,
// with the text its lowest position, its factory default and its highest position show.
// Written from the parameter catalogue and the product-code tables, so it cannot drift
// from what the program does.

#include <string>

namespace ControlsReference {

// The whole reference as Markdown, the same bytes on every run.
std::string Markdown();

// The number --set reaches a model's row by: the row's index, except the amp's bypass,
// cabinet and microphone, which the command line reaches as 11, 12 and 13 wherever the
// amp's own table keeps them. Section 5 is the amp, 1 to 4 the stomp slots.
int SetAddress(int section, int model, int row);

} // namespace ControlsReference

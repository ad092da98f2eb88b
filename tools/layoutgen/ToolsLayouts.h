#pragma once
// The tools' own layouts: the tools page ("Tools", a page of the phone's strip, and
// "iPad_Tools", the tablet's popover with its title on top) with its tuner readout, tempo,
// metronome and demo-song controls and the art they name; and the BPM picker's two wheels at
// the foot of the tall phone's screen (the opener moves it up on the smaller one; its title
// bar is made in code).

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generateToolsLayouts();

} // namespace LayoutGen

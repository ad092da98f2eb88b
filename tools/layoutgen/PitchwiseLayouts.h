#pragma once
// The full tuner's layouts: the container with its footer, the live stage, the studio trace
// and the settings, at the phone's 3.5-inch size (the tall screen's frames are set in code,
// and the tablet shows the same size in the tools panel), and the art they name.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generatePitchwiseLayouts();

} // namespace LayoutGen

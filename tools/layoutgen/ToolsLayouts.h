#pragma once
// The tools' own layouts: the BPM picker's two wheels at the foot of the tall phone's screen
// (the opener moves it up on the smaller one; its title bar is made in code).

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generateToolsLayouts();

} // namespace LayoutGen

#pragma once
// The in-app menu's own layout: the manual viewer, a web view under a close bar with a
// waiting cover over it, sized for the menu and resizing to the main screen.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generateMenuLayouts();

} // namespace LayoutGen

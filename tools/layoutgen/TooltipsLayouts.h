#pragma once
// The help tips' anchor layouts, "TooltipsViewController" (phone) and
// "iPad_TooltipsViewController" (tablet): fourteen clear panels, one per help screen, whose
// marker views (tagged 1, 2, ...) stand over the controls the balloons explain.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generateTooltipsLayouts();

} // namespace LayoutGen

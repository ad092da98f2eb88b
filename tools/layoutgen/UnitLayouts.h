#pragma once
// The rig-slot layouts "Unit%d" (phone) and "iPad_Unit%d" (tablet) for the sections 1 to 5,
// and the art they name.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generateUnitLayouts();

} // namespace LayoutGen

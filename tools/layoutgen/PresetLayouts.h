#pragma once
// The presets panel's layouts: "Presets" (phone) and "iPad_Presets" (tablet), the rows of
// its lists ("PresetsVCPackItem", "PresetsVCCategoriesItem", "PresetsVCPresetsItem") and
// the name entry ("EditField", "iPad_EditField"). Their controllers wire the actions; the
// layouts name views and outlets only, so they render under any owner.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generatePresetLayouts();

} // namespace LayoutGen

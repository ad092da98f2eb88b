#pragma once
// The layouts of the main screen's own views and of the screens it hosts before they are
// built: each an empty view of its screen's size, named as the screen's layout file is.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generateMainScreenLayouts();

} // namespace LayoutGen

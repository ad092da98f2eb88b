#pragma once
// The setup page's layout, "Setup" (one for both idioms): a scrolling page of levels with
// their meters, the latency buttons, the no-feedback, channel and monitoring switches, the
// buttons of the account screens and the version line. The page's controller wires the
// actions; the layout names views and outlets only.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generateSetupLayouts();

} // namespace LayoutGen

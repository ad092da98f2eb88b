#pragma once
// The recorder's master-effects layouts: "MasterFx", the phone page of the four-track chain
// (reverb, EQ and compressor with its two meters, each section in a view of its own), and
// "iPad_RecorderMasterPanel", the tablet's eight-track chain (two sends with their effect
// selectors, the parametric EQ and the compressor with its needle). The panels' controllers
// wire the actions; the layouts name views and outlets only.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generateMasterFxLayouts();

} // namespace LayoutGen

#pragma once
// The external-control panel's MIDI layouts: the association page with its list, toolbar and
// empty notice, its edit bars and two promotion pages; the list's row; the MIDI Setup page with
// its channel and six global controls; the receive-channel wheel; the learn overlay; and the
// foot controller's panel with its promotion, its devices list, board page and board controls.
// The pages' classes own every outlet named here and wire their buttons' actions.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generateExternalControlLayouts();

} // namespace LayoutGen

#pragma once
// The song player's layouts: its panel ("Player", a page of the phone's strip, and
// "iPad_Player", the tablet's popover), with the song list, the transport, the position,
// volume, speed and pitch cursors and the footer of the add, delete, copy and routing
// buttons; "PlayerItem", one row of the list; and the progress panels of its four tasks
// (decode, Wi-Fi, music library, copy to a track), each with its cancel button. They use
// the shared generic button and fader art.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generatePlayerLayouts();

} // namespace LayoutGen

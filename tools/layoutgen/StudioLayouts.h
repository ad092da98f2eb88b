#pragma once
// The studio's control layouts: the transport bar ("TransportViewController" on the phone,
// two rows in 320 x 80 with the portrait frames; "iPad_TransportViewController", one row of
// 1024 x 45), the channel strips ("AudioChannelStrip" and "DrumsChannelStrip" 80 x 300 on the
// phone, their "iPad_" forms 120 x 560) and the tablet's track headers
// ("AudioHeaderViewController" and "DrumsHeaderViewController", 100 x 70), with their
// actions wired and the images they name.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generateStudioLayouts();

} // namespace LayoutGen

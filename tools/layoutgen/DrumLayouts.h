#pragma once
// "ObjectTypes": the drum screen's single views, which the screen takes one at a time by
// class (the root's subviews are the objects): the slot view, the fill marker and the
// pattern row's draggable face, at their sizes before layout.

#include "PanelLayout.h"

namespace LayoutGen {

PanelOutput generateDrumLayouts();

} // namespace LayoutGen

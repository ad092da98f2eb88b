#pragma once
// The classes the generated layouts name: the widget kit's controls, the rig screens'
// units, panel base and panels, the full tuner's screens, the BPM picker, the master
// effects' panels, the tools page and the song player's panel and row.

namespace Platform::UI {
class ClassRegistry;
}

namespace LayoutView {

void registerPanelStandIns(Platform::UI::ClassRegistry& registry);

} // namespace LayoutView

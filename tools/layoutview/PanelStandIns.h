#pragma once
// The classes the generated layouts name: the widget kit's controls, the rig screens'
// units, panel base and panels, the full tuner's screens and the BPM picker.

namespace Platform::UI {
class ClassRegistry;
}

namespace LayoutView {

void registerPanelStandIns(Platform::UI::ClassRegistry& registry);

} // namespace LayoutView

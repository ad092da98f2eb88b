#pragma once
// The widget kit's controls and the rig screens' classes, with a stand-in for the amp panel
// base (the amp panels' own outlets kept by name). The stand-in is registered only when the
// registry does not know its name yet, so the real class wins once it is linked.

namespace Platform::UI {
class ClassRegistry;
}

namespace LayoutView {

void registerPanelStandIns(Platform::UI::ClassRegistry& registry);

} // namespace LayoutView

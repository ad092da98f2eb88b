#pragma once
// Registers the amp panel base and every amp panel of the catalogue under its class name.

namespace Platform::UI {
class ClassRegistry;
}

namespace AmpPanels {

void registerClasses(Platform::UI::ClassRegistry& registry);

} // namespace AmpPanels

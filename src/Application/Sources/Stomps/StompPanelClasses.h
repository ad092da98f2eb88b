#pragma once
// Registers every stomp panel of the catalogue under its class name.

namespace Platform::UI {
class ClassRegistry;
}

namespace StompPanels {

void registerClasses(Platform::UI::ClassRegistry& registry);

} // namespace StompPanels

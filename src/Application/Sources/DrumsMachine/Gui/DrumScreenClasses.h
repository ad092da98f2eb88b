#pragma once
// Makes the drum screen's views known to interface files by their class names.

namespace Platform::UI {
class ClassRegistry;
}

namespace DrumScreens {

// Once per registry; later calls do nothing.
void registerClasses(Platform::UI::ClassRegistry& registry);

} // namespace DrumScreens

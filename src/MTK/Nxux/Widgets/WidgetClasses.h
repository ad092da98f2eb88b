#pragma once
// Registers the widget kit's controls, so layouts can name them.

namespace Platform::UI {
class ClassRegistry;
}

void registerWidgetClasses(Platform::UI::ClassRegistry& registry);

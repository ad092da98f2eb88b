#pragma once
// Registers the interface layer's own views and controllers, so layouts can name them.

namespace Platform::UI {

class ClassRegistry;

void registerStandardClasses(ClassRegistry& registry);

} // namespace Platform::UI

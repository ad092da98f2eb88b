#pragma once
// Registers the rig screens' classes with their outlets and actions, so layouts can name
// them and the units' factories can create panels by class name.

#include <memory>
#include <string>

class StompAmpModule;

namespace Platform::UI {
class ClassRegistry;
}

namespace RigScreens {

void registerClasses(Platform::UI::ClassRegistry& registry);
// Once, into the shared registry; every rig screen class calls it when made.
void ensureClassesRegistered();
// A new panel of the class registered under that name; null when none is, or when the
// class is no panel.
std::shared_ptr<StompAmpModule> createPanel(const std::string& className);

} // namespace RigScreens

#pragma once
// The widget kit's controls, the built screens' classes, and stand-ins for the classes the generated layouts name before
// the rig screens exist: owners with the panels' and units' outlets and actions, the unit's
// selector button and the fader. Each stand-in is registered only when the registry does
// not know its name yet, so the real classes win once they are linked and registered.

#include "Platform/UI/Views/ViewController.h"

#include <map>
#include <string>

namespace Platform::UI {
class ClassRegistry;
}

namespace LayoutView {

// An owner that keeps whatever outlets a layout connects, and counts the actions it gets.
class StandInOwner : public Platform::UI::ViewController {
public:
    std::map<std::string, Platform::UI::View::Ptr> outlets;
    int actions = 0;
};

void registerPanelStandIns(Platform::UI::ClassRegistry& registry);

} // namespace LayoutView

#pragma once
// The help tips' anchor panels: fourteen transparent views from the layout
// "TooltipsViewController" (phone) or "iPad_TooltipsViewController" (tablet), one per help
// screen, whose marker views (tagged 1, 2, ...) stand where the balloons point.

#include "Platform/UI/Views/ViewController.h"

#include <array>
#include <string>

namespace Platform::UI {
class ClassRegistry;
}

class TooltipsViewController final : public Platform::UI::ViewController {
public:
    static constexpr int kPanels = 14;

    // The standard edition's tablet puts three screens on panels of their own.
    TooltipsViewController(bool tablet, bool standardEdition);
    std::string className() const override { return "TooltipsViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // The anchor panel of a help screen id; null for an id outside the idiom's table (the
    // view loads on first use).
    Platform::UI::View::Ptr getViewForId(const std::string& screenId);
    // 1 to 14 for the screen id, 0 for none.
    int panelNumberForId(const std::string& screenId) const;

    std::array<Platform::UI::View::Ptr, kPanels> panels; // panel1 .. panel14

private:
    bool tablet_, standard_;
};

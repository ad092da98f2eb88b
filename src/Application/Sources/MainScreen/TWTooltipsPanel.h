#pragma once
// The balloons shown for one help screen.

#include "Platform/UI/Modals/CalloutView.h"

#include <memory>
#include <string>
#include <vector>

class TWTooltipsPanel {
public:
    std::string panelId;
    std::vector<std::shared_ptr<Platform::UI::CalloutView>> panelTooltips;

    // Each balloon goes at once (no animation), the first first.
    void removeTooltips()
    {
        for (const auto& tip : panelTooltips)
            tip->dismiss();
        panelTooltips.clear();
    }
};

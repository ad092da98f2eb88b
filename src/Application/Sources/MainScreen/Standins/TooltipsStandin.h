#pragma once
// Stand-in for the help tips: it only keeps the help button it is given.

#include "Application/Sources/MainScreen/Standins/StandinCalls.h"
#include "Platform/UI/Views/Button.h"

#include <memory>

class TooltipsStandin final : public StandinCalls {
public:
    void setHelpButton(std::shared_ptr<Platform::UI::Button> button)
    {
        record("setHelpButton");
        helpButton_ = std::move(button);
    }
    void displayHelpTipsIfNecessary() { record("displayHelpTipsIfNecessary"); }

private:
    std::shared_ptr<Platform::UI::Button> helpButton_;
};

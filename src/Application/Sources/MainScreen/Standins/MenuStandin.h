#pragma once
// Stand-in for the menu with its news: its settings page is the setup panel.

#include "Application/Sources/MainScreen/Standins/StandinCalls.h"

class MenuStandin final : public StandinCalls {
public:
    void displaySettings() { record("displaySettings"); }
};

#pragma once
// Stand-in for the menu with its news: its settings page is the setup panel.

#include "Application/Sources/MainScreen/Standins/StandinCalls.h"

class MenuStandin final : public StandinCalls {
public:
    void create() { record("create"); }
    void display() { record("display"); }
    void displaySettings() { record("displaySettings"); }
    void loadQuickStartPage() { record("loadQuickStartPage"); }
    void displayNews() { record("displayNews"); }
};

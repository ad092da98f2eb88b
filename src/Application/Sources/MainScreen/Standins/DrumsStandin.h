#pragma once
// Stand-in for the drum machine screen.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class DrumsStandin final : public PanelStandin {
public:
    DrumsStandin() : PanelStandin("TWDrumsViewController") {}
    std::string className() const override { return "DrumsStandin"; }

    // The engine's drum machine, which the screen shows.
    void setDrumMachine() { record("setDrumMachine"); }

    // What a test makes the screen report: its mix page is on.
    bool mixButtonOn = false;
};

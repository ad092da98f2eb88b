/*
 * A panel that only records a request to load parameters, and names itself to its base according
 * to the device.
 */
#pragma once
// Stand-in for the master-effects panel.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class MasterFxStandin final : public PanelStandin {
public:
    explicit MasterFxStandin(bool tablet) : PanelStandin(tablet ? "iPad_RecorderMasterPanel" : "MasterFx") {}
    std::string className() const override { return "MasterFxStandin"; }

    void loadCurrentParams() { record("loadCurrentParams"); }
};

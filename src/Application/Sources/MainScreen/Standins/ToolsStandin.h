/*
 * Records tuner and tempo requests without acting on them.
 */
#pragma once
// Stand-in for the tools panel.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class ToolsStandin final : public PanelStandin {
public:
    explicit ToolsStandin(bool tablet) : PanelStandin(tablet ? "iPad_Tools" : "Tools") {}
    std::string className() const override { return "ToolsStandin"; }

    void tunerRemoteTrigger() { record("tunerRemoteTrigger"); }
    // std::to_string writes a float with six decimals, so 120 is recorded as "updateBpmTo
    // 120.000000".
    void updateBpmTo(float bpm) { record("updateBpmTo " + std::to_string(bpm)); }
};

#pragma once
// Stand-in for the setup panel.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class SetupStandin final : public PanelStandin {
public:
    SetupStandin() : PanelStandin("Setup") {}
    std::string className() const override { return "SetupStandin"; }

    void updateNoFeedbackMode() { record("updateNoFeedbackMode"); }
    void updateMicConnected() { record("updateMicConnected"); }
    void buffersizeChangeDetected() { record("buffersizeChangeDetected"); }
    // Its scroll view back to the top.
    void scrollToTop() { record("scrollToTop"); }
};

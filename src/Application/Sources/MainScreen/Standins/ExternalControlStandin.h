#pragma once
// Stand-in for the external-control shell (MIDI and foot-controller pages); its view holds
// the learn overlay during a global-control learn on a tablet.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class ExternalControlStandin final : public PanelStandin {
public:
    std::string className() const override { return "ExternalControlStandin"; }
};

#pragma once
// Stand-in for the studio's timeline.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class TransportStandin;

class TimeLineStandin final : public PanelStandin {
public:
    std::string className() const override { return "TimeLineStandin"; }

    void setTransportViewController(TransportStandin* transport)
    {
        record("setTransportViewController");
        transport_ = transport;
    }
    void rebuildFromProject() { record("rebuildFromProject"); }
    void updateChannelStrip() { record("updateChannelStrip"); }
    void toggleTimer(bool on) { record(std::string("toggleTimer ") + (on ? "1" : "0")); }
    // Whether the channel strip shows beside the tracks (a test may hide it).
    bool isStripVisible() const { return stripVisible; }
    bool stripVisible = true;

private:
    TransportStandin* transport_ = nullptr;
};

/*
 * Records the wiring, rebuild and button calls made to the transport bar; none of them starts,
 * stops or moves anything here.
 */
#pragma once
// Stand-in for the studio's transport bar.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class RecorderViewController;
class ITimeLineViewController;

class TransportStandin final : public PanelStandin {
public:
    explicit TransportStandin(bool tablet)
        : PanelStandin(tablet ? "iPad_TransportViewController" : "TransportViewController")
    {
    }
    std::string className() const override { return "TransportStandin"; }

    // Neither this pointer nor the timeline's is kept, which is why forward declarations of both
    // types are enough.
    void setRecorderViewController(RecorderViewController*) { record("setRecorderViewController"); }
    void setTimeLineViewController(ITimeLineViewController*) { record("setTimeLineViewController"); }
    void rebuildFromProject() { record("rebuildFromProject"); }
    void updateButtons() { record("updateButtons"); }
    void hitPlay() { record("hitPlay"); }
    void hitRec() { record("hitRec"); }
    void hitRewind() { record("hitRewind"); }
};

#pragma once
// Stand-in for the song player screen.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class PlayerStandin final : public PanelStandin {
public:
    explicit PlayerStandin(bool tablet) : PanelStandin(tablet ? "iPad_Player" : "Player") {}
    std::string className() const override { return "PlayerStandin"; }

    void forceStopAddSong() { record("forceStopAddSong"); }
};

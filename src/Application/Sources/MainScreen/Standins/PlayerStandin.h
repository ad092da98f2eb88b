#pragma once
// Stand-in for the song player screen, with its footer bar: while the phone's song page
// shows, the footer stands at the bottom of the main view, below the presets panel.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class PlayerStandin final : public PanelStandin {
public:
    static constexpr float kFooterHeight = 32;

    explicit PlayerStandin(bool tablet) : PanelStandin(tablet ? "iPad_Player" : "Player") {}
    std::string className() const override { return "PlayerStandin"; }

    void forceStopAddSong() { record("forceStopAddSong"); }
    // Places the footer when the page shows and takes it away when it goes.
    void setVisible(bool visible);
    const Platform::UI::View::Ptr& footerView() const { return footerView_; }

private:
    bool shown_ = false;
    Platform::UI::View::Ptr footerView_ = Platform::UI::View::make({0, 0, 320, kFooterHeight});
};

#pragma once
// Stand-in for the drum machine screen, with the views the main screen arranges: the bottom
// bar's buttons and the base that holds its pages.

#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class DrumsStandin final : public PanelStandin {
public:
    DrumsStandin() : PanelStandin("TWDrumsViewController") {}
    std::string className() const override { return "DrumsStandin"; }

    void viewDidLoad() override
    {
        base = Platform::UI::View::make(view()->bounds());
        view()->addSubview(base);
        for (auto* button : {&loopButtonView, &transportButton, &mixButtonView, &cymbalButtonView}) {
            *button = Platform::UI::View::make(Platform::UI::Rect(0, 0, 80, 44));
            view()->addSubview(*button);
        }
    }

    // The engine's drum machine, which the screen shows.
    void setDrumMachine() { record("setDrumMachine"); }
    void setBottomBarOffset(int y) { record("setBottomBarOffset " + std::to_string(y)); }

    Platform::UI::View::Ptr base, loopButtonView, transportButton, mixButtonView, cymbalButtonView;
    // What a test makes the screen report: its mix page is on.
    bool mixButtonOn = false;
};

#pragma once
// The base of the panel stand-ins: a controller whose view is the empty layout of its
// screen's name, told which main screen it belongs to.

#include "Application/Sources/MainScreen/Standins/StandinCalls.h"
#include "Platform/UI/Views/ViewController.h"

class MainViewController;

class PanelStandin : public Platform::UI::ViewController, public StandinCalls {
public:
    PanelStandin() = default;
    explicit PanelStandin(std::string layoutName) : ViewController(std::move(layoutName)) {}

    // Not owned: the main screen owns its panels.
    void setMainViewController(MainViewController* main)
    {
        record("setMainViewController");
        main_ = main;
    }
    MainViewController* mainViewController() const { return main_; }

private:
    MainViewController* main_ = nullptr;
};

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

    // As a popover over its opener (tablet) or a page in the main view (phone); the view
    // shows until hidden.
    void showViewAsPopover(const std::shared_ptr<Platform::UI::View>& /*opener*/)
    {
        record("showViewAsPopover");
        view()->setHidden(false);
    }
    void hideViewAsPopover()
    {
        record("hideViewAsPopover");
        if (isViewLoaded())
            view()->setHidden(true);
    }
    // Told whether its page is the one that shows.
    void setVisible(bool visible) { record(std::string("visible ") + (visible ? "1" : "0")); }

private:
    MainViewController* main_ = nullptr;
};

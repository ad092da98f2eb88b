#pragma once
// A main screen for panel tests: a plain root view of the device's size.

#include "Application/Sources/MainScreen/IMainViewController.h"

#include <string>
#include <vector>

namespace TestSupport::UI {

class FakeMainViewController final : public IMainViewController {
public:
    explicit FakeMainViewController(Platform::UI::Rect frame = {0, 0, 1024, 768})
        : view_(Platform::UI::View::make(frame))
    {
    }
    Platform::UI::View::Ptr view() override { return view_; }

private:
    Platform::UI::View::Ptr view_;

public:
    // Presets panel and favourites: every preset loaded, in order, and the help-tip asks.
    struct LoadedPreset {
        std::string text;
        bool showAmp;
    };
    void loadPreset(const std::string& text, bool showAmp) override { loadedPresets.push_back({text, showAmp}); }
    void displayHelpTipsIfNecessary() override { ++helpTipsAsked; }
    std::shared_ptr<UXButton> presetOpenButton() override { return presetButton; }
    std::vector<LoadedPreset> loadedPresets;
    int helpTipsAsked = 0;
    std::shared_ptr<UXButton> presetButton;
};

} // namespace TestSupport::UI

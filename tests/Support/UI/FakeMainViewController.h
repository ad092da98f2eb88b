#pragma once
// A main screen for panel tests: a plain root view of the device's size.

#include "Application/Sources/Contracts/IMainViewController.h"
#include "MTK/Nxux/Widgets/UXButton.h"
#include "MTK/Nxux/Widgets/UXSelector.h"
#include "Platform/UI/Views/ImageView.h"

#include <memory>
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
    // Rig screens: the link and every text shown, a selector and an amp background the test
    // may replace.
    void setInstantLinkObject(const std::shared_ptr<UXButton>& control) override { instantLink = control; }
    std::shared_ptr<UXButton> getInstantLinkObject() override { return instantLink.lock(); }
    void displayInstantValue(const std::string& text) override { instantValues.push_back(text); }
    std::shared_ptr<UXSelector> mainSelector() override { return selector; }
    std::shared_ptr<Platform::UI::ImageView> ampBackground() override { return background; }
    std::weak_ptr<UXButton> instantLink;
    std::vector<std::string> instantValues;
    std::shared_ptr<UXSelector> selector = std::make_shared<UXSelector>();
    std::shared_ptr<Platform::UI::ImageView> background = Platform::UI::ImageView::make();

    // Presets panel on a phone: whether the song player's footer was last told to hide.
    void setPlayerFooterHidden(bool hidden) override { playerFooterHidden = hidden; }
    bool playerFooterHidden = false;

    // Tools panel: a mini tuner the test builds, and the recorder's calls by name.
    MiniTunerViews miniTuner() override { return mini; }
    void recorderUpdateBPMLabel() override { recorderCalls.emplace_back("updateBPMLabel"); }
    bool recorderMetronomeIsAnimating() override { return recorderAnimating; }
    void recorderHandleMetronomeAnimation(bool animate) override
    {
        recorderCalls.push_back(std::string("handleMetronomeAnimation ") + (animate ? "1" : "0"));
        recorderAnimating = animate;
    }
    void recorderUpdateMetronomeButton() override { recorderCalls.emplace_back("updateMetronomeButton"); }
    MiniTunerViews mini;
    std::vector<std::string> recorderCalls;
    bool recorderAnimating = false;

    // External-control panel: how often the help tips were told to close.
    void closeHelpTips() override { ++helpTipsClosed; }
    int helpTipsClosed = 0;
};

} // namespace TestSupport::UI

#pragma once
// What panels ask of the main screen. The main screen's controller implements it; panel
// tests use a fake.

#include "Application/Sources/Contracts/MiniTunerViews.h"

#include <memory>
#include <string>

class UXButton;
class UXSelector;
namespace Platform::UI {
class ImageView;
class View;
} // namespace Platform::UI

class IMainViewController {
public:
    virtual ~IMainViewController() = default;

    // The main screen's root view, over which panels, masks and progress views are placed.
    virtual std::shared_ptr<Platform::UI::View> view() = 0;

    // Presets panel and favourites: loadPreset loads a current-preset text into the engine
    // (without the drum machine's state; an empty text loads nothing) and refreshes the rig,
    // showAmp also turning to the amp page; the footer button that opens the panel.
    virtual void loadPreset(const std::string& /*text*/, bool /*showAmp*/) {}
    virtual void displayHelpTipsIfNecessary() {}
    virtual std::shared_ptr<UXButton> presetOpenButton() { return nullptr; }

    // Rig screens: the instant-value display and its link (held weakly), the section
    // selector of the phone's pages, and the picture behind the tablet's amp. Without a
    // main screen that answers, a unit links nothing and shows no value.
    virtual void setInstantLinkObject(const std::shared_ptr<UXButton>& /*control*/) {}
    virtual std::shared_ptr<UXButton> getInstantLinkObject() { return nullptr; }
    virtual void displayInstantValue(const std::string& /*text*/) {}
    virtual std::shared_ptr<UXSelector> mainSelector() { return nullptr; }
    virtual std::shared_ptr<Platform::UI::ImageView> ampBackground() { return nullptr; }

    // Presets panel on a phone: the song player's footer gives way while the panel shows.
    virtual void setPlayerFooterHidden(bool /*hidden*/) {}

    // ---- the tools panel: the mini tuner, and the recorder's tempo label and metronome button
    virtual MiniTunerViews miniTuner() { return {}; }
    virtual void recorderUpdateBPMLabel() {}
    virtual bool recorderMetronomeIsAnimating() { return false; }
    virtual void recorderHandleMetronomeAnimation(bool /*animate*/) {}
    virtual void recorderUpdateMetronomeButton() {}

    // ---- the external-control panel: closes the help tips that show
    virtual void closeHelpTips() {}
};

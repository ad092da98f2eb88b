// The help button and the choice of the help screen from the panel that shows.

#include "Application/Sources/MainScreen/MainViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/MainScreen/TWTooltips.h"
#include "Platform/Defaults/UserDefaults.h"

namespace {

// The loaded test must come before view(), which would build the view merely to ask about it.
bool shows(const std::shared_ptr<Platform::UI::ViewController>& controller)
{
    return controller && controller->isViewLoaded() && controller->view()->superview() != nullptr;
}

} // namespace

void MainViewController::helpPressed()
{
    // The button is toggled before the tips are refreshed, and the viewed flag is stored whichever
    // way it went.
    helpButton->setSelected(!helpButton->isSelected());
    displayHelpTipsIfNecessary();
    auto& defaults = IAppServices::shared().userDefaults();
    defaults.SetBool(kInitialHelpViewedKey, true);
    defaults.Synchronize();
}

// Gives the help screen for what is in front, or nothing where there is none. The order of the
// tests is the order of precedence: on a tablet open presets win over the recorder, and "MainPad"
// is what remains.
std::optional<std::string> MainViewController::helpScreenId() const
{
    if (tablet_) {
        if (presetOpenButton_->value() != 0)
            return "PresetsPad";
        if (showRecorderButton->value() != 0) {
            // The slider's pages are 0 to 2; displayMasterEffect() opens page 2, which gives
            // "RecorderMasterPad".
            switch (recorder->padSliderSelection()) {
            case 0: return "RecorderPad";
            case 1: return "RecorderSendsPad";
            case 2: return "RecorderMasterPad";
            default: return std::nullopt;
            }
        }
        if (showStudioButton->value() != 0)
            return timeLineController && timeLineController->isStripVisible() ? "StudioPad" : "StudioNoStripPad";
        return "MainPad";
    }
    if (menuButton->value() != 0)
        return std::nullopt;
    if (presetOpenButton_->value() != 0)
        return "Presets";
    if (mpMidiButton->value() != 0)
        return "MIDIBrowser";
    switch (selectedPhoneSection()) {
    case kToolsPage: return "Tools";
    // The three stomp pages share one help screen.
    case 1:
    case 2:
    case 3: return "Stomp";
    case kAmpPage: return "Amp";
    case kSongPage: return "Song";
    case kDrumsPage:
        // The loaded test guards mixButton(), which belongs to the view.
        return drumsController->isViewLoaded() && drumsController->mixButton()->value() != 0 ? "DrumsMix" : "Drums";
    case kRecorderPage:
        // The mixer is tested first, so it wins even if the master effects are also in place.
        if (recorder->isMixerVisible())
            return "RecorderMixer";
        if (shows(masterFx))
            return "RecorderMaster";
        return "RecorderPanel";
    case kStudioPage: return "Studio";
    default: return std::nullopt;
    }
}

void MainViewController::displayHelpTipsIfNecessary()
{
    auto& tips = TWTooltips::shared();
    // A phone's open menu covers the screen: no tips over it.
    if (!tablet_ && menuButton->value() != 0) {
        tips.closeTips();
        return;
    }
    // With no screen id, tips already showing are left as they are.
    if (const auto screen = helpScreenId())
        tips.displayTipsIfNecessary(*screen);
}

void MainViewController::closeHelpTips() { TWTooltips::shared().closeTips(); }

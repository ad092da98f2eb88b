#pragma once
// The header of an audio track: its rig effects, record-arm, mute and solo switches. One
// track is armed at a time: arming another while the transport is stopped freezes the armed
// one first; while the transport runs the switch only shows the truth.

#include "Application/Sources/Daw/Gui/ChannelStrip/TimeLineHeaderViewController.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Views/ImageView.h"

namespace Platform::UI {
class ClassRegistry;
}

class AudioHeaderViewController : public TimeLineHeaderViewController {
public:
    static constexpr double kFxAnimationSeconds = 0.5;

    // `item` is audio track `trackIndex`'s processor item.
    AudioHeaderViewController(const Vorn::DAW::Project::Item& item, int trackIndex);
    AudioHeaderViewController() : AudioHeaderViewController({}, 0) {}
    std::string className() const override { return "AudioHeaderViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    int row() const override { return trackIndex() + 1; }
    void viewDidLoad() override;
    void updateButtons() override;

    void fxButtonPressed(Platform::UI::Control* sender);
    void recButtonPressed(Platform::UI::Control* sender);
    void muteButtonPressed(Platform::UI::Control* sender);
    void soloButtonPressed(Platform::UI::Control* sender);
    void proceedWithArm();

    void itemPropertyChanged(const juce::Identifier& property) override;

    std::shared_ptr<UXSwitch> fxButton, recButton, muteButton, soloButton;
    std::shared_ptr<Platform::UI::ImageView> fxAnimationView;
};

/*
 * Supplies what the header base leaves open for the drum track: its row, the reading of its
 * switches and the reaction to project changes. Touches and lane selection stay in the base.
 */
#pragma once
// The header of the drum track: its mute and solo switches.

#include "Application/Sources/Daw/Gui/ChannelStrip/TimeLineHeaderViewController.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"

namespace Platform::UI {
class ClassRegistry;
}

class DrumsHeaderViewController : public TimeLineHeaderViewController {
public:
    // `item` is the drums channel's processor item.
    explicit DrumsHeaderViewController(const Vorn::DAW::Project::Item& item);
    DrumsHeaderViewController() : DrumsHeaderViewController(Vorn::DAW::Project::Item{}) {}
    std::string className() const override { return "DrumsHeaderViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // Differs from the track index, which is -1 for the drums, because rows count the drum track
    // first.
    int row() const override { return 0; }
    void viewDidLoad() override;
    void updateButtons() override;

    void muteButtonPressed(Platform::UI::Control* sender);
    void soloButtonPressed(Platform::UI::Control* sender);

    void itemPropertyChanged(const juce::Identifier& property) override;

    // Bound by name through registerClass; each use checks for null.
    std::shared_ptr<UXSwitch> muteButton, soloButton;
};

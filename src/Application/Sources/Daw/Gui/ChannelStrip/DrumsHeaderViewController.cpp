/*
 * Keeps two switches in step with the drum track in both directions. A press writes the switch's
 * value to the studio, and a change to the track's project item comes back through
 * itemPropertyChanged and sets the switch. updateButtons reads the studio directly, which gives
 * the switches their first values once the layout has loaded.
 */
#include "Application/Sources/Daw/Gui/ChannelStrip/DrumsHeaderViewController.h"

#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "DAW/ProjectIds.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"

namespace Ids = Vorn::DAW::ProjectIds;

DrumsHeaderViewController::DrumsHeaderViewController(const Vorn::DAW::Project::Item& item)
    : TimeLineHeaderViewController("DrumsHeaderViewController", item, -1)
{
    // Registers the class once, when the first header is made.
    static const bool registered = (registerClass(Platform::UI::ClassRegistry::shared()), true);
    (void)registered;
}

void DrumsHeaderViewController::viewDidLoad()
{
    TimeLineHeaderViewController::viewDidLoad();
    // Must follow the base's viewDidLoad; the outlets are used from here on.
    updateButtons();
}

void DrumsHeaderViewController::updateButtons()
{
    const auto* studio = multiTrax();
    if (!studio)
        return;
    if (soloButton)
        soloButton->setValue(studio->IsDrumsSolo() ? 1.0f : 0.0f);
    if (muteButton)
        muteButton->setValue(studio->IsDrumsMute() ? 1.0f : 0.0f);
}

// Reads the outlet and ignores the sender, so a press has no effect unless muteButton is bound.
void DrumsHeaderViewController::muteButtonPressed(Platform::UI::Control*)
{
    if (auto* studio = multiTrax(); studio && muteButton)
        studio->SetDrumsMute(muteButton->value() != 0);
}

void DrumsHeaderViewController::soloButtonPressed(Platform::UI::Control*)
{
    if (auto* studio = multiTrax(); studio && soloButton)
        studio->SetDrumsSolo(soloButton->value() != 0);
}

// Sets the switch without writing to the studio. Properties other than mute and solo are ignored.
void DrumsHeaderViewController::itemPropertyChanged(const juce::Identifier& property)
{
    if (property == Ids::muteButton && muteButton)
        muteButton->setValue(itemValue(property));
    else if (property == Ids::soloButton && soloButton)
        soloButton->setValue(itemValue(property));
}

void DrumsHeaderViewController::registerClass(Platform::UI::ClassRegistry& registry)
{
    registerWidgetClasses(registry);
    using D = DrumsHeaderViewController;
    const std::string name = "DrumsHeaderViewController";
    registry.addClass<D>(name, "ViewController");
    registry.addOutlet(name, "muteButton", &D::muteButton);
    registry.addOutlet(name, "soloButton", &D::soloButton);
    registry.addAction<D>(name, "muteButtonPressed:", &D::muteButtonPressed);
    registry.addAction<D>(name, "soloButtonPressed:", &D::soloButtonPressed);
}

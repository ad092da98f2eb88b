/*
 * Keeps the switches of an audio track's timeline header and the studio in step. Presses go to the
 * studio through the button handlers, and changes of the track's item come back through
 * itemPropertyChanged, which sets the matching switch. updateButtons fills the four switches from
 * the studio when the view loads. Arming takes a longer way: recButtonPressed lets it through only
 * while the transport is stopped, and proceedWithArm then arms directly or hands over to the
 * timeline's track freeze.
 */
#include "Application/Sources/Daw/Gui/ChannelStrip/AudioHeaderViewController.h"

#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "DAW/ProjectIds.h"
#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"

namespace Ids = Vorn::DAW::ProjectIds;

namespace {

float switchValue(const Platform::UI::Control* sender)
{
    // A sender that is null or no UXButton reads as 0, which the handlers take as off.
    const auto* button = dynamic_cast<const UXButton*>(sender);
    return button ? button->value() : 0.0f;
}

void show(const std::shared_ptr<UXSwitch>& button, float value)
{
    if (button)
        button->setValue(value);
}

} // namespace

AudioHeaderViewController::AudioHeaderViewController(const Vorn::DAW::Project::Item& item, int trackIndex)
    : TimeLineHeaderViewController("AudioHeaderViewController", item, trackIndex)
{
    // Runs once, for the first header built; later headers find the class registered.
    static const bool registered = (registerClass(Platform::UI::ClassRegistry::shared()), true);
    (void)registered;
}

void AudioHeaderViewController::viewDidLoad()
{
    TimeLineHeaderViewController::viewDidLoad();
    if (fxAnimationView) {
        fxAnimationView->setAnimationImages(
            {UXImageCache::imageNamed("iPad_Studio_FXOff"), UXImageCache::imageNamed("iPad_Studio_FXOn")});
        fxAnimationView->setAnimationDuration(kFxAnimationSeconds);
        fxAnimationView->setAnimationRepeatCount(0);
    }
    // itemPropertyChanged reports only later changes, so the state the track already has must be
    // fetched here, after the base class has loaded the view.
    updateButtons();
}

void AudioHeaderViewController::updateButtons()
{
    const auto* studio = multiTrax();
    if (!studio)
        return;
    const int t = trackIndex();
    show(muteButton, studio->IsMute(t) ? 1.0f : 0.0f);
    show(soloButton, studio->IsSolo(t) ? 1.0f : 0.0f);
    show(fxButton, studio->IsFx(t) ? 1.0f : 0.0f);
    // Derived from the studio's single armed index, so at most one track's header shows as armed.
    show(recButton, studio->GetArmedTrack() == t ? 1.0f : 0.0f);
}

void AudioHeaderViewController::fxButtonPressed(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax()) {
        studio->SetFx(trackIndex(), switchValue(sender) != 0);
        // Its frozen render no longer matches the rig it plays through.
        studio->Unfreeze(trackIndex());
    }
}

void AudioHeaderViewController::muteButtonPressed(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetMute(trackIndex(), switchValue(sender) != 0);
}

void AudioHeaderViewController::soloButtonPressed(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetSolo(trackIndex(), switchValue(sender) != 0);
}

void AudioHeaderViewController::recButtonPressed(Platform::UI::Control*)
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    // Asked at the moment of the press; a refused press must also put the switch back, since the
    // touch may have changed it.
    if (studio->IsTransportStopped()) {
        proceedWithArm();
        return;
    }
    // The arming does not change while the transport runs.
    show(recButton, studio->GetArmedTrack() == trackIndex() ? 1.0f : 0.0f);
}

void AudioHeaderViewController::proceedWithArm()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    const int armed = studio->GetArmedTrack();
    // With track 1 armed, a press on track 4 calls startTrackFreeze(1, 4). When nothing is armed,
    // this track already is, or there is no timeline to do the freeze, the studio arms it at once.
    if (armed < 0 || armed == trackIndex() || !timeline())
        studio->SetArm(trackIndex(), true);
    else
        timeline()->startTrackFreeze(armed, trackIndex());
    // Follows both branches, so the lane is selected even when the timeline has taken over the
    // arming.
    selectOwnLane();
}

void AudioHeaderViewController::itemPropertyChanged(const juce::Identifier& property)
{
    // The new value is taken from the item and goes to the switch only, not back to the studio, so
    // a change does not echo. Properties not named here are ignored.
    if (property == Ids::fxButton) {
        show(fxButton, itemValue(property));
    } else if (property == Ids::recButton) {
        // Read once for both uses: any value updates the switch, but only 0 goes on to the
        // unfreeze.
        const float armed = itemValue(property);
        show(recButton, armed);
        // A track leaving the arm plays its takes, not a render of them.
        if (armed == 0)
            if (auto* studio = multiTrax())
                studio->Unfreeze(trackIndex());
    } else if (property == Ids::muteButton) {
        show(muteButton, itemValue(property));
    } else if (property == Ids::soloButton) {
        show(soloButton, itemValue(property));
    }
}

void AudioHeaderViewController::registerClass(Platform::UI::ClassRegistry& registry)
{
    // A new control needs its own line below: outlets and actions are reached by these names, and
    // one left out cannot be connected.
    registerWidgetClasses(registry);
    using A = AudioHeaderViewController;
    const std::string name = "AudioHeaderViewController";
    registry.addClass<A>(name, "ViewController");
    registry.addOutlet(name, "fxButton", &A::fxButton);
    registry.addOutlet(name, "recButton", &A::recButton);
    registry.addOutlet(name, "muteButton", &A::muteButton);
    registry.addOutlet(name, "soloButton", &A::soloButton);
    registry.addOutlet(name, "fxAnimationView", &A::fxAnimationView);
    registry.addAction<A>(name, "fxButtonPressed:", &A::fxButtonPressed);
    registry.addAction<A>(name, "recButtonPressed:", &A::recButtonPressed);
    registry.addAction<A>(name, "muteButtonPressed:", &A::muteButtonPressed);
    registry.addAction<A>(name, "soloButtonPressed:", &A::soloButtonPressed);
}

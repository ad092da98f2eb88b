/*
 * Carries the drum track's values between the layout's controls and the studio. updateGui pulls
 * them in together, while each touch action pushes a single value out. The fader, send and EQ
 * actions then have the base show the studio's text for the new value. The studio is looked up
 * afresh in each method and may be absent, in which case nothing is written.
 */
#include "Application/Sources/Daw/Gui/ChannelStrip/DrumsChannelStrip.h"

#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"

using Band = IRecorderMultiTrax::EqBand;

DrumsChannelStrip::DrumsChannelStrip(Setup setup)
    : ChannelStripViewController(setup.tablet ? "iPad_DrumsChannelStrip" : "DrumsChannelStrip", setup)
{
    // A function-local static registers the class once, when the first strip is made.
    // registerClass returns nothing, so the comma expression supplies the true that initialises
    // the flag.
    static const bool registered = (registerClass(Platform::UI::ClassRegistry::shared()), true);
    (void)registered;
}

// Stopped here as well as in the base: a tick calls level(), which is pure virtual there and must
// not be reached once this part of the object is destroyed.
DrumsChannelStrip::~DrumsChannelStrip() { activateTimer(false); }

// Gives 0 without a studio or a drums channel, which leaves the meter at rest.
float DrumsChannelStrip::level() const
{
    const auto* studio = multiTrax();
    return studio && studio->HasDrumsChannel() ? studio->DrumsLevel() : 0.0f;
}

bool DrumsChannelStrip::levelClips() const
{
    const auto* studio = multiTrax();
    return studio && studio->DrumsLevelClips();
}

void DrumsChannelStrip::updateGui()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    // The fader, knobs and switches all convert to UXButton, so one helper serves them and skips
    // those the layout lacks.
    const auto set = [](const std::shared_ptr<UXButton>& control, float value) {
        if (control)
            control->setValue(value);
    };
    set(volumeSlider, studio->DrumsVolume());
    set(send1Knob, studio->DrumsSend1());
    set(soloButton, studio->IsDrumsSolo() ? 1.0f : 0.0f);
    set(muteButton, studio->IsDrumsMute() ? 1.0f : 0.0f);
    // The phone's strip loads neither the second send nor the EQ.
    if (tablet()) {
        set(send2Knob, studio->DrumsSend2());
        set(eqLowKnob, studio->DrumsEq(Band::Low));
        set(eqMidKnob, studio->DrumsEq(Band::Mid));
        set(eqHiKnob, studio->DrumsEq(Band::High));
    }
}

void DrumsChannelStrip::volumeTouched(Platform::UI::Control* sender)
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    // Written first, because both texts below are read back from the studio. The label call acts
    // only on the phone and the display call only on the tablet.
    studio->SetDrumsVolume(valueOf(sender));
    setFaderText(studio->GetDisplayTextForDrumsTrack(kVolumeParam));
    displayValueForTrack(-1, kVolumeParam);
}

void DrumsChannelStrip::muteTouched(Platform::UI::Control* sender)
{
    // Any value other than 0 counts as on.
    if (auto* studio = multiTrax())
        studio->SetDrumsMute(valueOf(sender) != 0);
}

void DrumsChannelStrip::soloTouched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetDrumsSolo(valueOf(sender) != 0);
}

void DrumsChannelStrip::sendTouched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetDrumsSend1(valueOf(sender));
    // Needs no guard here, since the call checks for the studio itself.
    displayValueForTrack(-1, kSend1Param);
}

void DrumsChannelStrip::send2Touched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetDrumsSend2(valueOf(sender));
    displayValueForTrack(-1, kSend2Param);
}

void DrumsChannelStrip::eqHiTouched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetDrumsEq(Band::High, valueOf(sender));
    displayValueForTrack(-1, kEqHighParam);
}

void DrumsChannelStrip::eqMidTouched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetDrumsEq(Band::Mid, valueOf(sender));
    displayValueForTrack(-1, kEqMidParam);
}

void DrumsChannelStrip::eqLowTouched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetDrumsEq(Band::Low, valueOf(sender));
    displayValueForTrack(-1, kEqLowParam);
}

void DrumsChannelStrip::registerClass(Platform::UI::ClassRegistry& registry)
{
    registerWidgetClasses(registry);
    using D = DrumsChannelStrip;
    const std::string name = "DrumsChannelStrip";
    registry.addClass<D>(name, "ViewController");
    registerSharedOutlets(registry, name);
    // The strings are what a layout refers to, so a method can be renamed freely but its string
    // only together with the layouts.
    registry.addAction<D>(name, "volumeTouched:", &D::volumeTouched);
    registry.addAction<D>(name, "muteTouched:", &D::muteTouched);
    registry.addAction<D>(name, "soloTouched:", &D::soloTouched);
    registry.addAction<D>(name, "sendTouched:", &D::sendTouched);
    registry.addAction<D>(name, "send2Touched:", &D::send2Touched);
    registry.addAction<D>(name, "eqHiTouched:", &D::eqHiTouched);
    registry.addAction<D>(name, "eqMidTouched:", &D::eqMidTouched);
    registry.addAction<D>(name, "eqLowTouched:", &D::eqLowTouched);
}

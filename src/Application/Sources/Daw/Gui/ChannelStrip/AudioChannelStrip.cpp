/*
 * Connects one track's mixer controls to the studio object. Touch actions write the sender's value
 * to the studio, and the knobs and the fader also show the new value in the display; updateGui
 * goes the other way and reads the values back into the controls. Outlets and the studio may both
 * be null, so they are tested before use. Arming goes through armTouched, which either arms at
 * once or leaves the change to the timeline's track freeze, and updateButtons then redraws the
 * phone's lights.
 */
#include "Application/Sources/Daw/Gui/ChannelStrip/AudioChannelStrip.h"

#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <string>

using Band = IRecorderMultiTrax::EqBand;

namespace {

// The shift is relative to the current frame, so a second call moves the view down again.
void moveDown(const std::shared_ptr<Platform::UI::View>& view, float down)
{
    if (view)
        view->setFrame(view->frame().offsetBy(0, down));
}

} // namespace

AudioChannelStrip::AudioChannelStrip(int track, Setup setup)
    : ChannelStripViewController(setup.tablet ? "iPad_AudioChannelStrip" : "AudioChannelStrip", setup),
      trackIndex_(track)
{
    // A static local is initialised once, so the first strip built registers the class and later
    // ones skip it. The comma expression supplies the bool that the void call cannot.
    static const bool registered = (registerClass(Platform::UI::ClassRegistry::shared()), true);
    (void)registered;
}

void AudioChannelStrip::viewDidLoad()
{
    ChannelStripViewController::viewDidLoad();
    if (recArmButton) {
        // Only the highlighted state has the lit image; a selected button looks the same as a
        // normal one.
        recArmButton->setImage(UXImageCache::imageNamed("MixerButtonOff"), Platform::UI::kStateNormal);
        recArmButton->setImage(UXImageCache::imageNamed("MixerButtonOff"), Platform::UI::kStateSelected);
        recArmButton->setImage(UXImageCache::imageNamed("MixerButtonOn"), Platform::UI::kStateHighlighted);
    }
    // Tracks count from 0 but are shown from 1: track 0 reads "1".
    const std::string number = std::to_string(trackIndex_ + 1);
    for (const auto& label : {recArmLabel, trackLabel})
        if (label)
            label->setText(number);
    if (recArmLed) {
        // The order matters: updateButtons takes image 0 for a track that is not armed and image 1
        // for the armed one.
        recArmLed->setAnimationImages(
            {UXImageCache::imageNamed("MixerLEDOff"), UXImageCache::imageNamed("MixerLEDOn")});
        recArmLed->setAnimationDuration(kLedBlinkSeconds);
        recArmLed->setAnimationRepeatCount(0);
    }
    // Lit through the highlighted state, which updateButtons sets from the studio; setting the
    // value alone does not choose this image.
    if (fxButton) {
        fxButton->setImage(UXImageCache::imageNamed("MixerFxButtonOff"), Platform::UI::kStateNormal);
        fxButton->setImage(UXImageCache::imageNamed("MixerFxButtonOff"), Platform::UI::kStateSelected);
        fxButton->setImage(UXImageCache::imageNamed("MixerFxButtonOn"), Platform::UI::kStateHighlighted);
    }
}

bool AudioChannelStrip::transportStopped() const
{
    // Without a studio the transport counts as stopped here and as not recording in
    // transportRecording.
    const auto* studio = multiTrax();
    return !studio || studio->IsTransportStopped();
}

bool AudioChannelStrip::transportRecording() const
{
    const auto* studio = multiTrax();
    return studio && studio->IsTransportRecording();
}

float AudioChannelStrip::level() const
{
    const auto* studio = multiTrax();
    return studio ? studio->Level(trackIndex_) : 0.0f;
}

bool AudioChannelStrip::levelClips() const
{
    const auto* studio = multiTrax();
    return studio && studio->LevelClips(trackIndex_);
}

void AudioChannelStrip::updateGui()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    const int t = trackIndex_;
    // Skips a control the loaded layout does not have, so one list of calls serves both layouts.
    const auto set = [](const std::shared_ptr<UXButton>& control, float value) {
        if (control)
            control->setValue(value);
    };
    const auto flag = [](bool on) { return on ? 1.0f : 0.0f; };
    set(volumeSlider, studio->Volume(t));
    set(panKnob, studio->Pan(t));
    set(muteButton, flag(studio->IsMute(t)));
    set(soloButton, flag(studio->IsSolo(t)));
    set(fxButton, flag(studio->IsFx(t)));
    set(recArmButton, flag(studio->GetArmedTrack() == t));
    set(send1Knob, studio->GetMasterParam(t, kSend1Param));
    // The second send and the EQ knobs are filled on the tablet only.
    if (tablet()) {
        set(send2Knob, studio->GetMasterParam(t, kSend2Param));
        set(eqLowKnob, studio->Eq(t, Band::Low));
        set(eqMidKnob, studio->Eq(t, Band::Mid));
        set(eqHiKnob, studio->Eq(t, Band::High));
    }
    // Does nothing on the tablet, which is why the arm and effects values are already set above
    // for both layouts.
    updateButtons();
}

void AudioChannelStrip::updateButtons()
{
    auto* studio = multiTrax();
    if (tablet() || !studio)
        return;
    const bool armed = studio->GetArmedTrack() == trackIndex_;
    if (recArmLed) {
        // Stopped first on every call, so that a track that lost its arm does not go on blinking.
        // An armed track blinks while it waits and shows the steady lit image while recording.
        recArmLed->stopAnimating();
        const auto& images = recArmLed->animationImages();
        // The list has two images only after viewDidLoad has set them; without them the still
        // image is left alone.
        if (images.size() == 2)
            recArmLed->setImage(images[armed ? 1 : 0]);
        if (armed && !transportRecording())
            recArmLed->startAnimating();
    }
    if (recArmButton)
        recArmButton->setValue(armed ? 1.0f : 0.0f);
    const bool fx = studio->IsFx(trackIndex_);
    if (fxButton)
        fxButton->setHighlighted(fx);
    // Two separate views make up this light, and exactly one of them is shown at a time.
    if (fxLedOn)
        fxLedOn->setHidden(!fx);
    if (fxLedOff)
        fxLedOff->setHidden(fx);
}

// ---- actions

void AudioChannelStrip::volumeTouched(Platform::UI::Control* sender)
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    // The value is set before the text is asked for, so the fader shows the new volume and not the
    // previous one.
    studio->SetVolume(trackIndex_, valueOf(sender));
    setFaderText(studio->GetDisplayTextForTrack(trackIndex_, kVolumeParam));
    displayValueForTrack(trackIndex_, kVolumeParam);
}

void AudioChannelStrip::panTouched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetPan(trackIndex_, valueOf(sender));
    displayValueForTrack(trackIndex_, kPanParam);
}

void AudioChannelStrip::muteTouched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetMute(trackIndex_, valueOf(sender) != 0);
}

void AudioChannelStrip::soloTouched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetSolo(trackIndex_, valueOf(sender) != 0);
}

void AudioChannelStrip::fxTouched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax()) {
        studio->SetFx(trackIndex_, valueOf(sender) != 0);
        // Its frozen render no longer matches the rig it plays through.
        studio->Unfreeze(trackIndex_);
    }
    // The lights are read back from the studio, so they show the state it holds and not the one
    // that was pressed.
    updateButtons();
}

void AudioChannelStrip::sendTouched(Platform::UI::Control* sender)
{
    // The sends have no setter of their own: they are written by parameter index, and updateGui
    // reads them back with the same index.
    if (auto* studio = multiTrax())
        studio->SetMasterParam(trackIndex_, kSend1Param, valueOf(sender));
    displayValueForTrack(trackIndex_, kSend1Param);
}

void AudioChannelStrip::send2Touched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetMasterParam(trackIndex_, kSend2Param, valueOf(sender));
    displayValueForTrack(trackIndex_, kSend2Param);
}

void AudioChannelStrip::eqHiTouched(Platform::UI::Control* sender)
{
    // The studio takes a band and the display a parameter index; in each of the three EQ actions
    // the two must mean the same band.
    if (auto* studio = multiTrax())
        studio->SetEq(trackIndex_, Band::High, valueOf(sender));
    displayValueForTrack(trackIndex_, kEqHighParam);
}

void AudioChannelStrip::eqMidTouched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetEq(trackIndex_, Band::Mid, valueOf(sender));
    displayValueForTrack(trackIndex_, kEqMidParam);
}

void AudioChannelStrip::eqLowTouched(Platform::UI::Control* sender)
{
    if (auto* studio = multiTrax())
        studio->SetEq(trackIndex_, Band::Low, valueOf(sender));
    displayValueForTrack(trackIndex_, kEqLowParam);
}

void AudioChannelStrip::armTouched(Platform::UI::Control*)
{
    auto* studio = multiTrax();
    // A strip built with a track outside 0 to 7 stops here, so it can never arm anything.
    if (!studio || trackIndex_ < 0 || trackIndex_ >= kTracks)
        return;
    const int armed = studio->GetArmedTrack();
    if (!transportStopped()) {
        // The arming does not change while the transport runs: the button shows it.
        if (recArmButton)
            recArmButton->setValue(armed == trackIndex_ ? 1.0f : 0.0f);
        return;
    }
    // With track 2 armed, a touch on track 5 calls startTrackFreeze(2, 5) and leaves the arming to
    // the timeline. When no track is armed, this one already is, or there is no timeline, the
    // studio arms it directly.
    if (armed >= 0 && armed != trackIndex_ && timeline())
        timeline()->startTrackFreeze(armed, trackIndex_);
    else
        studio->SetArm(trackIndex_, true);
    // Shows whichever track is armed at this moment, which after a started freeze need not be this
    // one yet.
    updateButtons();
}

void AudioChannelStrip::fxEditTouched(Platform::UI::Control* sender)
{
    // Recording blocks the whole action. With the transport running but not recording, the rig
    // still opens and armTouched leaves the armed track as it was.
    if (transportRecording())
        return;
    if (const auto main = mainViewController()) {
        if (const auto rig = main->rigSwitch())
            rig->setValue(1);
        main->onRigOpen();
    }
    // The rig now edits this track's preset.
    armTouched(sender);
}

void AudioChannelStrip::adaptControlsTo4InchDisplay()
{
    moveDown(recArmButton, kFourInchTaller);
    moveDown(recArmLabel, kFourInchTaller);
    moveDown(recArmLed, kFourInchTaller);
}

void AudioChannelStrip::registerClass(Platform::UI::ClassRegistry& registry)
{
    // The widget classes and this class are registered before the outlets and actions that refer
    // to them by name.
    registerWidgetClasses(registry);
    using A = AudioChannelStrip;
    // The same string className() returns; the phone and the tablet layout share this one class.
    const std::string name = "AudioChannelStrip";
    registry.addClass<A>(name, "ViewController");
    registerSharedOutlets(registry, name);
    registry.addOutlet(name, "fxButton", &A::fxButton);
    registry.addOutlet(name, "recArmButton", &A::recArmButton);
    registry.addOutlet(name, "fxLedOff", &A::fxLedOff);
    registry.addOutlet(name, "fxLedOn", &A::fxLedOn);
    registry.addOutlet(name, "recArmLed", &A::recArmLed);
    registry.addOutlet(name, "recArmLabel", &A::recArmLabel);
    registry.addOutlet(name, "trackLabel", &A::trackLabel);
    registry.addOutlet(name, "fxEditButton", &A::fxEditButton);
    // Actions are found by these strings, colon included, so the compiler does not notice a name
    // that differs from the one a layout uses.
    registry.addAction<A>(name, "volumeTouched:", &A::volumeTouched);
    registry.addAction<A>(name, "panTouched:", &A::panTouched);
    registry.addAction<A>(name, "muteTouched:", &A::muteTouched);
    registry.addAction<A>(name, "soloTouched:", &A::soloTouched);
    registry.addAction<A>(name, "armTouched:", &A::armTouched);
    registry.addAction<A>(name, "fxTouched:", &A::fxTouched);
    registry.addAction<A>(name, "sendTouched:", &A::sendTouched);
    registry.addAction<A>(name, "send2Touched:", &A::send2Touched);
    registry.addAction<A>(name, "eqHiTouched:", &A::eqHiTouched);
    registry.addAction<A>(name, "eqMidTouched:", &A::eqMidTouched);
    registry.addAction<A>(name, "eqLowTouched:", &A::eqLowTouched);
    registry.addAction<A>(name, "fxEditTouched:", &A::fxEditTouched);
}

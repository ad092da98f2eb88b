/*
 * Picks which of a panel's alternative knobs and switches are in sight from its switch values, and
 * swaps the amp body's picture with the power state. Engine loads, touches and MIDI changes go to
 * the panel base first and then to adjustKnobsVisible, which reads the switches' current values,
 * so that order must stay. The power switch drives the body's picture, and on a tablet a touch on
 * it also lays the old picture over the new one and fades it out.
 */
#include "Application/Sources/Amps/AmpHighGainPanels.h"

#include "Application/Sources/Catalogue/Rows/EnglDunmarrRows.h"
#include "Application/Sources/Catalogue/Rows/EnglPowerballRows.h"
#include "Application/Sources/Units/RigScreenSupport.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>

void AmpHighGainPanel::registerClasses(Platform::UI::ClassRegistry& registry)
{
    registry.addClass<AmpEnglPowerball>("AmpEnglPowerball", "AmpBase");
    registry.addClass<AmpEnglDunmarr>("AmpEnglDunmarr", "AmpBase");
}

// The power switch carries the bypass value, so 0 is on. A layout without the switch counts as
// off.
bool AmpHighGainPanel::isOn() const { return onOffSwitch() && onOffSwitch()->value() == 0; }

void AmpHighGainPanel::show(const std::shared_ptr<UXButton>& control, bool shown) const
{
    if (control)
        control->setHidden(!shown);
}

void AmpHighGainPanel::updateBackgroundImage()
{
    if (!onOffSwitch())
        return;
    // Naming the base class passes over this class's own onButton; a virtual call would start a
    // fade on a mere refresh.
    StompAmpModule::onButton(onOffSwitch());
    if (isPad() && ampBody())
        ampBody()->setImage(RigScreens::imageNamed(isOn() ? litBody() : darkBody()));
}

void AmpHighGainPanel::updateBackgroundAnimation()
{
    if (!isPad() || !ampBody())
        return;
    // A second switch within the 0.5 s takes the earlier overlay away at once, so overlays do not
    // pile up.
    const bool on = isOn();
    // The old body fades out over the new one.
    if (fading_)
        fading_->removeFromSuperview();
    // The overlay shows the state just left: switching on puts the dark picture above a body that
    // is now lit.
    fading_ = Platform::UI::ImageView::make(RigScreens::imageNamed(on ? darkBody() : litBody()));
    fading_->setFrame(ampBody()->frame());
    fading_->setUserInteractionEnabled(false);
    if (auto parent = ampBody()->superview()) {
        const auto& siblings = parent->subviews();
        const auto at = std::find(siblings.begin(), siblings.end(), ampBody());
        // One place above the body: a body at index 2 puts the overlay at 3, and siblings drawn
        // above the body stay above the overlay too.
        parent->insertSubview(fading_, static_cast<std::size_t>(at - siblings.begin()) + 1);
    }
    ampBody()->setImage(RigScreens::imageNamed(on ? litBody() : darkBody()));
    // The completion holds weak references, so a running fade does not keep a closed panel alive.
    // The cast needs the panel to be owned by a shared_ptr.
    std::weak_ptr<Platform::UI::ImageView> weakFade = fading_;
    std::weak_ptr<AmpHighGainPanel> weakPanel = std::static_pointer_cast<AmpHighGainPanel>(shared_from_this());
    auto fade = fading_;
    Platform::UI::Animator::animate(
        kFadeSeconds, [fade] { fade->setAlpha(0); },
        [weakFade, weakPanel](bool) {
            const auto faded = weakFade.lock();
            if (!faded)
                return;
            faded->removeFromSuperview();
            // A newer fade may have put its own picture in fading_ by now, and the older
            // completion must not clear that one.
            if (auto panel = weakPanel.lock(); panel && panel->fading_ == faded)
                panel->fading_.reset();
        });
}

void AmpHighGainPanel::engineValuesToControls()
{
    AmpBase::engineValuesToControls();
    adjustKnobsVisible();
}

void AmpHighGainPanel::onButton(const std::shared_ptr<UXButton>& control)
{
    AmpBase::onButton(control);
    if (control && isSwitchParameter(control->tag()))
        adjustKnobsVisible();
    if (control && control == onOffSwitch())
        updateBackgroundAnimation();
}

void AmpHighGainPanel::onMidiGuiParameterChanged(int parameter)
{
    AmpBase::onMidiGuiParameterChanged(parameter);
    if (isSwitchParameter(parameter))
        adjustKnobsVisible();
}

// ---- the Powerball

bool AmpEnglPowerball::isSwitchParameter(int parameter) const
{
    return parameter == EnglPowerballRows::kPowerballChannel || parameter == EnglPowerballRows::kPowerballOpenFocused ||
           parameter == EnglPowerballRows::kPowerballGainLowHigh;
}

// A missing switch outlet reads as value 0 in these three: first channel, low gain, open middle.
bool AmpEnglPowerball::secondChannel() const { return switchOutlet(0) && switchOutlet(0)->value() != 0; }
bool AmpEnglPowerball::highGain() const { return switchOutlet(2) && switchOutlet(2)->value() != 0; }
bool AmpEnglPowerball::focusedMiddle() const { return switchOutlet(1) && switchOutlet(1)->value() != 0; }

void AmpEnglPowerball::updateGain()
{
    show(knob(0), !secondChannel());
    show(knob(1), secondChannel());
}

void AmpEnglPowerball::updateEQ()
{
    // Knobs 6 to 13 form three groups with one knob of each in sight: 6 or 7 by channel, 8, 9 or
    // 10 by channel and focus, 11, 12 or 13 by channel and gain. Channel 2 with focus on shows 7,
    // 10 and 13, whatever the gain.
    const bool two = secondChannel(), high = highGain(), focused = focusedMiddle();
    show(knob(6), !two);
    show(knob(7), two);
    show(knob(8), !two);
    show(knob(9), two && !focused);
    show(knob(10), two && focused);
    show(knob(11), !two && !high);
    show(knob(12), !two && high);
    show(knob(13), two);
}

void AmpEnglPowerball::updateVolume()
{
    // The shown knob is 2, plus 2 for the second channel, plus 1 for high gain: channel 2 at high
    // gain shows knob 5.
    const bool two = secondChannel(), high = highGain();
    show(knob(2), !two && !high);
    show(knob(3), !two && high);
    show(knob(4), two && !high);
    show(knob(5), two && high);
}

void AmpEnglPowerball::updateBottomSwitch()
{
    // The first channel has one switch for both gain modes; the second has one for each.
    const bool two = secondChannel(), high = highGain();
    show(switchOutlet(4), !two);
    show(switchOutlet(5), two && !high);
    show(switchOutlet(6), two && high);
}

void AmpEnglPowerball::updateBrightSwitch()
{
    const auto& bright = switchOutlet(3);
    if (!bright)
        return;
    // Channel 2 has no bright switch of its own: channel 1's stays in sight, greyed.
    const bool two = secondChannel();
    bright->setHidden(false);
    bright->setUserInteractionEnabled(!two);
    bright->setAlpha(two ? kGreyedAlpha : 1.0f);
}

void AmpEnglPowerball::adjustKnobsVisible()
{
    updateGain();
    updateEQ();
    updateVolume();
    updateBottomSwitch();
    updateBrightSwitch();
    updateBackgroundImage();
}

// ---- the Dunmarr

bool AmpEnglDunmarr::isSwitchParameter(int parameter) const { return parameter == EnglDunmarrRows::kE650Channel; }

void AmpEnglDunmarr::adjustKnobsVisible()
{
    const bool lead = switchOutlet(0) && switchOutlet(0)->value() != 0;
    show(knob(2), !lead);
    show(knob(3), lead);
}

void AmpEnglDunmarr::engineValuesToControls()
{
    // This amp's adjustKnobsVisible leaves the body alone, so an engine load has to set the
    // picture here.
    AmpHighGainPanel::engineValuesToControls();
    updateBackgroundImage();
}

/*
 * Draws the tuner's reading as a note, two wings and a middle line, and passes the two switches on
 * to the container. A detected reading sets the note first and then lights one of left wing, right
 * wing or middle line; a lost one starts fades. The container has to be set before the view loads,
 * since the tall or short artwork is chosen once, in viewDidLoad. The buttons' selected state is
 * read from the container on appearing and written to it on a press.
 */
#include "Application/Sources/Pitchwise/PitchwiseLiveViewController.h"

#include "Application/Sources/Pitchwise/PitchwiseNoteText.h"
#include "Application/Sources/Pitchwise/PitchwiseViewController.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Layout/LayoutLoader.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;

namespace Pitchwise {

// 27 cents gives 23 / 46 * 11 = 5.5, so 5 segments; from about 45.8 cents the wing is full at 10.
int wingSegments(double cents)
{
    const double n = (std::abs(cents) - kInTuneCents) / 46.0 * 11.0;
    // Written as a negated test so that NaN, which fails every comparison, also gives 0 and never
    // reaches the cast.
    if (!(n >= 1))
        return 0;
    return std::min(static_cast<int>(n), 10);
}

} // namespace Pitchwise

namespace {

Image image(const std::string& name) { return LayoutLoader::shared().imageNamed(name); }

void bindWing(UXLevel& wing, const std::string& lit)
{
    wing.setImage(image("Pitchwise_LiveWingFirst"), kStateNormal);
    wing.setImage(image(lit), kStateHighlighted);
    wing.awakeFromLayout();
}

} // namespace

void PitchwiseLiveViewController::viewDidLoad()
{
    // Without a container the short screen's artwork and frames stay.
    const bool tall = container_ && container_->isTallScreen();
    if (tall && backgroundImage) {
        // At its own size: a background stretched to the panel costs a scaled copy per frame.
        backgroundImage->setImage(image("Pitchwise_LiveBackground-568h"));
        backgroundImage->setFrame(Rect(0, 0, 320, 568));
    }
    const std::string suffix = tall ? "-568h" : "";
    if (leftValueWing) {
        // The suffix picks the lit image drawn for the taller frame set below.
        bindWing(*leftValueWing, "Pitchwise_LiveLeftWingOn" + suffix);
        if (tall)
            leftValueWing->setFrame(Rect(3, 46, 137, 360));
    }
    if (rightValueWing) {
        bindWing(*rightValueWing, "Pitchwise_LiveRightWingOn" + suffix);
        if (tall)
            rightValueWing->setFrame(Rect(180, 46, 137, 360));
    }
    if (middleLine && tall) {
        middleLine->setImage(image("Pitchwise_LiveMiddle-568h"));
        middleLine->setFrame(Rect(131, 88, 60, 270));
    }
    // The wings are displays, not controls for the finger: whole segments, no touches, and unseen
    // until a reading comes.
    for (const auto& wing : {leftValueWing, rightValueWing})
        if (wing) {
            wing->setPrefersIntegerControlValues(true);
            wing->setUserInteractionEnabled(false);
            wing->setAlpha(0);
        }
    if (leftValueWing) {
        // The flat wing grows away from the middle, towards the left.
        leftValueWing->setIsBackwards(true);
        // Comes after the change of direction, so the film is placed for the new one.
        leftValueWing->displaceFilmForCurrentValue();
    }
    if (middleLine)
        middleLine->setAlpha(0);
}

void PitchwiseLiveViewController::viewWillAppear(bool)
{
    if (!container_)
        return;
    const bool on = container_->isTunerOn();
    if (onButton)
        onButton->setSelected(on);
    if (muteButton)
        muteButton->setSelected(container_->isTunerMute());
    if (currentSettingsLabel)
        currentSettingsLabel->setText(container_->getSettingsText());
    // With the tuner off no reading will clear the stage, so it is cleared here.
    if (!on) {
        fadeOutLabels();
        showWings(false);
    }
}

// Exactly -4 and +4 cents count as in tune. At +4.5 the right wing shows with 0 segments lit; at
// -27 the left wing shows with 5.
void PitchwiseLiveViewController::updateAnimation(bool detected, const std::string& note, int octave, float cents)
{
    if (!detected) {
        fadeOutLabels();
        fadeOutWingsAndMiddleLine();
        return;
    }
    if (noteLabel) {
        // "C#" in octave 4 becomes "C#4", with the C at 50 points and the rest at 36.
        noteLabel->setAttributedText(Pitchwise::noteText(note + std::to_string(octave), 50, 36));
        noteLabel->setTextAlignment(TextAlignment::Center);
        noteLabel->setAlpha(1);
    }
    if (!std::isfinite(cents) || cents <= -100)
        return; // the wings keep what they show
    const int segments = Pitchwise::wingSegments(cents);
    const bool inTune = cents >= -Pitchwise::kInTuneCents && cents <= Pitchwise::kInTuneCents;
    const bool sharp = cents > Pitchwise::kInTuneCents;
    if (leftValueWing) {
        leftValueWing->setAlpha(!inTune && !sharp ? 1 : 0);
        // The value is left alone while the wing is hidden; it is set again when this side is next
        // shown.
        if (!inTune && !sharp)
            leftValueWing->setValue(static_cast<float>(segments));
    }
    if (rightValueWing) {
        rightValueWing->setAlpha(sharp ? 1 : 0);
        if (sharp)
            rightValueWing->setValue(static_cast<float>(segments));
    }
    if (middleLine)
        middleLine->setAlpha(inTune ? 1 : 0);
}

void PitchwiseLiveViewController::fadeOutLabels()
{
    // Fades to 0.2 and not to 0, so the last note stays dimly readable. The block holds its own
    // reference to the label.
    if (noteLabel)
        Animator::animate(kFadeSeconds, [label = noteLabel] { label->setAlpha(kFadedLabelAlpha); });
}

void PitchwiseLiveViewController::fadeOutWingsAndMiddleLine()
{
    Animator::animate(kFadeSeconds, [this] {
        // The outlets have different types, so each is turned into a View::Ptr to share one list.
        for (const View::Ptr& view : {View::Ptr(leftValueWing), View::Ptr(rightValueWing), View::Ptr(middleLine)})
            if (view)
                view->setAlpha(0);
    });
}

// Switches at once, without the fade, and treats the two wings and the middle line alike.
void PitchwiseLiveViewController::showWings(bool on)
{
    for (const View::Ptr& view : {View::Ptr(leftValueWing), View::Ptr(rightValueWing), View::Ptr(middleLine)})
        if (view)
            view->setAlpha(on ? 1 : 0);
}

void PitchwiseLiveViewController::onPressed(Control*)
{
    if (!onButton || !container_)
        return;
    // The button's selected state is flipped first and is then the value handed to the container.
    onButton->setSelected(!onButton->isSelected());
    container_->setTunerOn(onButton->isSelected());
    if (!onButton->isSelected()) {
        fadeOutLabels();
        showWings(false);
    }
}

void PitchwiseLiveViewController::mutePressed(Control*)
{
    if (!muteButton || !container_)
        return;
    muteButton->setSelected(!muteButton->isSelected());
    container_->setTunerMute(muteButton->isSelected());
}

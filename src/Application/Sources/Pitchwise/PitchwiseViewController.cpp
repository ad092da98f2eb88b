/*
 * Joins the live, studio and settings panels to the shared tuner engine. The panels reach the
 * engine through the gateway methods here, while a repeating timer carries notes the other way, to
 * the live or studio panel if it is on screen. showPanel keeps one panel in the view at a time and
 * marks its button. Appearing starts the timer if the tuner is on and bypasses the basic tuner;
 * closePressed undoes both. The panels are created with this object and hold a plain pointer back
 * to it.
 */
#include "Application/Sources/Pitchwise/PitchwiseViewController.h"

#include "Application/Sources/Contracts/IMainScreenEngine.h"

#include "Application/Sources/Pitchwise/PitchwiseLiveViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseSettingsViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseStudioViewController.h"

#include <cmath>

using namespace Platform::UI;

namespace {

} // namespace

// Only a height exactly equal to the constant counts as tall. The defaults go to the settings
// panel alone.
PitchwiseViewController::PitchwiseViewController(Platform::UserDefaults* defaults, float screenHeight)
    : ViewController("PitchwiseViewController"), tall_(screenHeight == Constants::kPhone4Height),
      live_(std::make_shared<PitchwiseLiveViewController>()),
      studio_(std::make_shared<PitchwiseStudioViewController>()),
      settings_(std::make_shared<PitchwiseSettingsViewController>(defaults))
{
    live_->setTunerViewController(this);
    studio_->setTunerViewController(this);
    settings_->setTunerViewController(this);
}

PitchwiseViewController::~PitchwiseViewController()
{
    // Stopped first because the timer's callback captures this object and uses the panels.
    animationTimer_.stop();
    // The panels may outlive this container in someone's hands; they must not call back.
    live_->setTunerViewController(nullptr);
    studio_->setTunerViewController(nullptr);
    settings_->setTunerViewController(nullptr);
}

// ---------------------------------------------------------------- the gateway

void PitchwiseViewController::setTunerOn(bool on)
{
    // The engine must change before the animation does, since the tick run by enableAnimation asks
    // it whether the tuner is on.
    ITunerTools::shared().setTunerActive(on);
    enableAnimation(on);
    // The parent is held weakly and may be gone. It is told the engine's actual state, not the one
    // requested.
    if (auto parent = parent_.lock())
        parent->tunerRemoteTriggerWithValue(isTunerOn());
}

bool PitchwiseViewController::isTunerOn() const { return ITunerTools::shared().isTunerActive(); }
void PitchwiseViewController::setTunerMute(bool mute) { ITunerTools::shared().setTunerMute(mute); }
bool PitchwiseViewController::isTunerMute() const { return ITunerTools::shared().isTunerMute(); }
void PitchwiseViewController::setTunerOscEnabled(bool on) { ITunerTools::shared().setPitchwiseOscEnabled(on); }
float PitchwiseViewController::getTunerFrequency() const { return ITunerTools::shared().getPitchwiseFreq(); }
std::optional<float> PitchwiseViewController::getTunerDots() { return ITunerTools::shared().getPitchwiseCents(); }
std::optional<ITunerTools::PitchwiseWave> PitchwiseViewController::getTunerWave()
{
    return ITunerTools::shared().getPitchwiseWave();
}
void PitchwiseViewController::setTunerSensitivity(float sensitivity)
{
    ITunerTools::shared().setPitchwiseSensitivity(sensitivity);
}
void PitchwiseViewController::setTunerReferenceValue(float hz) { ITunerTools::shared().setPitchwiseReference(hz); }
void PitchwiseViewController::setTunerTemperament(int temperament)
{
    ITunerTools::shared().setPitchwiseTemperament(temperament);
}
void PitchwiseViewController::setTunerRootKey(int key) { ITunerTools::shared().setPitchwiseRootKey(key); }
void PitchwiseViewController::setTunerTransposition(int semitones)
{
    ITunerTools::shared().setPitchwiseTransposition(semitones);
}
float PitchwiseViewController::getInputMeter() const
{
    // readMeters fills three levels, of which only the input is wanted.
    float in = 0, left = 0, right = 0;
    IMainScreenEngine::shared().readMeters(in, left, right);
    return in;
}
std::string PitchwiseViewController::getSettingsText() const { return settings_->getSettingsText(); }

// ---------------------------------------------------------------- panels

bool PitchwiseViewController::isShown(const std::shared_ptr<ViewController>& panel)
{
    // isViewLoaded comes first because view() would load the panel just to find out that it is not
    // shown.
    return panel->isViewLoaded() && panel->view()->superview() != nullptr;
}

// Takes the other panels out before putting this one in, with the appearance calls made by hand
// around each change.
void PitchwiseViewController::showPanel(const std::shared_ptr<ViewController>& panel)
{
    const View::Ptr container = view();
    for (const auto& other :
         {std::static_pointer_cast<ViewController>(live_), std::static_pointer_cast<ViewController>(studio_),
          std::static_pointer_cast<ViewController>(settings_)}) {
        if (other == panel || !isShown(other))
            continue;
        other->beginAppearanceTransition(false, false);
        other->view()->removeFromSuperview();
        other->endAppearanceTransition();
    }
    // Must be read before addSubview, after which it would be false. A panel already on screen
    // gets its frame refreshed but no second round of appearance calls.
    const bool appearing = !isShown(panel);
    const View::Ptr shown = panel->view();
    shown->setFrame(container->bounds());
    if (appearing)
        panel->beginAppearanceTransition(true, false);
    container->addSubview(shown);
    if (appearing)
        panel->endAppearanceTransition();
    // viewWillAppear later reads the live button's state, so the selection is more than
    // decoration.
    for (const auto& [button, selected] :
         {std::pair{liveButton, panel == live_}, std::pair{studioButton, panel == studio_},
          std::pair{settingsButton, panel == settings_}})
        if (button)
            button->setSelected(selected);
}

void PitchwiseViewController::setLiveMode() { showPanel(live_); }

void PitchwiseViewController::setStudioMode()
{
    studio_->view(); // the trace's size sets the rates
    ITunerTools::shared().setPitchwiseDecimation(studio_->getDecimation());
    // Both rates are set before the panel is shown, so it starts with values that match its trace.
    // On a trace 310 points wide the waveform is asked for at 310 points.
    ITunerTools::shared().setPitchwiseWaveDecimation(studio_->getWaveDecimation());
    showPanel(studio_);
    // The glow is used only on devices that report tuner processing, the same ones that get the
    // faster animation.
    studio_->setWantsGlow(ITunerTools::shared().deviceSupportsTunerProcessing());
}

void PitchwiseViewController::displaySettings() { showPanel(settings_); }

void PitchwiseViewController::livePressed(Control*) { setLiveMode(); }
void PitchwiseViewController::studioPressed(Control*) { setStudioMode(); }
void PitchwiseViewController::settingsPressed(Control*) { displaySettings(); }

void PitchwiseViewController::closePressed(Control*)
{
    setTunerOn(false);
    // Releases the bypass that viewWillAppear set, handing the input back to the basic tuner.
    ITunerTools::shared().bypassBasicTuner(false);
    if (isViewLoaded())
        view()->removeFromSuperview();
    // The footer is removed separately because viewDidLoad detached it and the opener placed it
    // elsewhere.
    if (footerView)
        footerView->removeFromSuperview();
    // Told last, when the tuner is off and the views are out. Nothing of this object is used
    // afterwards, so the parent may drop it.
    if (const auto parent = parent_.lock())
        parent->pitchwiseClosed();
}

// ---------------------------------------------------------------- animation

void PitchwiseViewController::enableAnimation(bool on)
{
    if (on) {
        // The count restarts even if the timer is already running, so each switch-on gets the full
        // stay-on period.
        stayOnTicks_ = kStayOnTicks;
        if (!animationTimer_.isRunning()) {
            // 60 ticks a second with tuner processing, otherwise 30, so the same stay-on count
            // lasts twice as long on the slower devices.
            const double interval = ITunerTools::shared().deviceSupportsTunerProcessing() ? 1.0 / 60.0 : 1.0 / 30.0;
            animationTimer_.start(interval, true, [this] { animationTick(); });
        }
    } else if (animationTimer_.isRunning()) {
        animationTimer_.stop();
        // One last tick after stopping. It returns at once if the engine is already off, as it
        // should be after setTunerOn(false).
        animationTick();
    }
}

void PitchwiseViewController::animationTick()
{
    if (!isTunerOn())
        return; // the panels keep what they show
    // A reading that is not a number is no note.
    auto shown = ITunerTools::shared().pitchwiseNote();
    // Dropped before the count below is touched, so such a reading does not end the stay-on
    // period.
    if (shown && !std::isfinite(shown->cents))
        shown.reset();
    if (shown) {
        // The first real note ends the stay-on period for good; later gaps show as no note until
        // the tuner is switched on again.
        stayOnTicks_ = 0;
    } else if (stayOnTicks_ >= 1) {
        --stayOnTicks_;
        shown = ITunerTools::PitchwiseNote{std::string(1, 'A'), 0, 0.0f};
    }
    const bool detected = shown.has_value();
    // With no note the panels get an empty default and rely on detected being false.
    const ITunerTools::PitchwiseNote note = shown.value_or(ITunerTools::PitchwiseNote{});
    if (isShown(studio_))
        studio_->updateAnimation(detected, note.note, note.octave, note.cents);
    if (isShown(live_))
        live_->updateAnimation(detected, note.note, note.octave, note.cents);
}

// ---------------------------------------------------------------- life cycle

void PitchwiseViewController::viewDidLoad()
{
    // The constructor has already given the settings panel its container, so the stored values
    // reach the engine here, before any panel is shown.
    settings_->reloadSettings();
    // The opener places the footer; until then it belongs to no view.
    if (footerView)
        footerView->removeFromSuperview();
    // Preselecting the button is what makes viewWillAppear open the live panel the first time.
    if (liveButton)
        liveButton->setSelected(true);
}

void PitchwiseViewController::viewWillAppear(bool)
{
    // If another button is selected, its panel is left in place when the view returns.
    if (liveButton && liveButton->isSelected())
        setLiveMode();
    // Keeps the tuner as it is, but starts or stops the timer to match and reports the state to
    // the parent.
    setTunerOn(isTunerOn());
    ITunerTools::shared().bypassBasicTuner(true);
}

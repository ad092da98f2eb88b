/*
 * Keeps the harmony panel's controls and the model's rows in step. A refresh through
 * engineValuesToControls reads the stored positions into selectedVoice_, currentScale_ and the
 * switches, while taps and arrow presses write rows through IRigControls and then redraw what they
 * touched. The selected voice decides which interval row the arrows change and which level and pan
 * knobs are visible. viewDidLoad creates the interval labels, so it has to come before a refresh
 * that is to fill them. A layout may lack outlets, so the code that uses them tests for null.
 */
#include "Application/Sources/Stomps/StompChoir.h"

#include "Application/Sources/Catalogue/Rows/VoiceChoirRows.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "Application/Sources/Catalogue/MusicMapper.h"
#include "Application/Sources/Units/UnitViewController.h"
#include "MTK/Nxux/Widgets/UXDigitLabel.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <cmath>
#include <cstdlib>

using Platform::UI::Control;
using Platform::UI::Responder;

namespace {

// A stored index as a whole number within [low, high], or none.
std::optional<int> wholeWithin(float value, int low, int high)
{
    // The test is negated so that NaN, which fails both comparisons, gives none too. The upper
    // bound is high + 1, exclusive: with high 7, 7.9 passes and becomes 7, while 8 is refused.
    // Checking before the cast keeps it within the range of int.
    if (!(value >= static_cast<float>(low) && value < static_cast<float>(high) + 1))
        return std::nullopt;
    return static_cast<int>(std::floor(value));
}

} // namespace

void StompChoir::registerClass(Platform::UI::ClassRegistry& registry)
{
    registry.addClass<UXMomentaryButton>("UXMomentaryButton", "UXButton");
    registry.addClass<StompChoir>("StompChoir", "StompPanel");
    registry.addOutlet("StompChoir", "oneSelect", &StompChoir::oneSelect_);
    registry.addOutlet("StompChoir", "oneBypass", &StompChoir::oneBypass_);
    registry.addOutlet("StompChoir", "twoSelect", &StompChoir::twoSelect_);
    registry.addOutlet("StompChoir", "twoBypass", &StompChoir::twoBypass_);
    registry.addOutlet("StompChoir", "threeSelect", &StompChoir::threeSelect_);
    registry.addOutlet("StompChoir", "threeBypass", &StompChoir::threeBypass_);
    registry.addOutlet("StompChoir", "upSwitch", &StompChoir::upSwitch_);
    registry.addOutlet("StompChoir", "downSwitch", &StompChoir::downSwitch_);
    registry.addOutlet("StompChoir", "scaleLabel", &StompChoir::scaleLabel_);
    // Wraps a method that needs no sender; a target that is not a StompChoir is ignored.
    const auto plain = [&registry](const char* selector, void (StompChoir::*method)()) {
        registry.addAction("StompChoir", selector, [method](Responder& target, Control*) {
            if (auto* panel = dynamic_cast<StompChoir*>(&target))
                (panel->*method)();
        });
    };
    plain("onUpArrow", &StompChoir::onUpArrow);
    plain("onDownArrow", &StompChoir::onDownArrow);
    plain("onKey:", &StompChoir::onKey);
    // The action delivers a raw sender, but the methods take a shared pointer, so the panel's own
    // switches are searched for the one with the same address. A sender that is none of them does
    // nothing.
    const auto voice = [&registry](const char* selector, void (StompChoir::*method)(const std::shared_ptr<UXButton>&)) {
        registry.addAction("StompChoir", selector, [method](Responder& target, Control* sender) {
            auto* panel = dynamic_cast<StompChoir*>(&target);
            if (!panel)
                return;
            for (int v = 0; v < kVoices; ++v)
                for (const auto& control : {panel->selectSwitch(v), panel->voiceSwitch(v)})
                    if (control && control.get() == sender) {
                        (panel->*method)(control);
                        // Stops at the first match, so one event calls the method once.
                        return;
                    }
        });
    };
    voice("onSelectVoice:", &StompChoir::onSelectVoice);
    voice("onBypassVoice:", &StompChoir::onBypassVoice);
}

const char* StompChoir::textForVoiceInterval(int size)
{
    static constexpr const char* kNames[] = {"Uni", "2nd", "3rd", "4th", "5th", "6th", "7th", "Oct"};
    return size >= 0 && size <= kLargestInterval ? kNames[size] : nullptr;
}

int StompChoir::intervalParamForIndex(int voice)
{
    // The voices' interval rows must be consecutive: voice 2 reads kVoice1Interval + 2.
    return voice >= 0 && voice < kVoices ? VoiceChoirRows::kVoice1Interval + voice : 0;
}

std::shared_ptr<UXButton> StompChoir::voiceSwitch(int voice) const
{
    const std::shared_ptr<UXSwitch> outlets[] = {oneBypass_, twoBypass_, threeBypass_};
    if (voice < 0 || voice >= kVoices)
        return nullptr;
    if (outlets[voice])
        return outlets[voice];
    // A layout without the named outlets gives the voices' switches by their parameters.
    return controlForParameterOf(VoiceChoirRows::kVoice1Enable + voice);
}

std::shared_ptr<UXButton> StompChoir::selectSwitch(int voice) const
{
    const std::shared_ptr<UXSwitch> outlets[] = {oneSelect_, twoSelect_, threeSelect_};
    // Unlike voiceSwitch, this has no search by parameter to fall back on.
    return voice >= 0 && voice < kVoices ? outlets[voice] : nullptr;
}

float StompChoir::stored(int parameter) { return IRigControls::shared().rowPosition(rowOf(parameter)); }

void StompChoir::viewDidLoad()
{
    StompPanel::viewDidLoad();
    for (const auto& arrow : {upSwitch_, downSwitch_})
        if (arrow)
            arrow->hideImage();
    if (!upSwitch_ || !downSwitch_)
        logMissingOutlet("upSwitch or downSwitch");
    addIntervalLabelsToSwitches();
    if (scaleLabel_)
        scaleLabel_->setDigitImagePrefix("fontsize22_digit");
    else
        logMissingOutlet("scaleLabel");
    for (int v = 0; v < kVoices; ++v)
        if (!selectSwitch(v))
            logMissingOutlet("voice select switches");
    currentScale_ = 0;
    // No voice is selected until the first refresh, so the next line lights no select switch whose
    // tag is a voice number.
    selectedVoice_ = -1;
    updateVoiceSelectIcons();
}

// Can run again on the same panel: each voice's old label is taken off its switch before a new one
// is made, so labels do not pile up.
void StompChoir::addIntervalLabelsToSwitches()
{
    for (int v = 0; v < kVoices; ++v) {
        auto& label = intervals_[static_cast<std::size_t>(v)];
        if (label)
            label->removeFromSuperview();
        // Cleared before the switch is looked up, so a voice without a switch ends with a null
        // label, which updateIntervalLabel skips.
        label.reset();
        const auto host = voiceSwitch(v);
        if (!host) {
            logMissingOutlet("voice switch " + std::to_string(v + 1));
            continue;
        }
        label = std::make_shared<UXDigitLabel>();
        label->setFrame({0, 8, host->bounds().width(), 14});
        label->setDigitImagePrefix(kIntervalPrefix);
        // The label spans the switch's full width and is only for display; it must not be a touch
        // target of its own.
        label->setUserInteractionEnabled(false);
        host->addSubview(label);
    }
}

void StompChoir::loadKnobs()
{
    StompPanel::loadKnobs();
    // The cast gives null both for a missing knob and for one of another type, and either case is
    // logged.
    if (auto* key = dynamic_cast<UXKnobTrigger*>(knob(VoiceChoirRows::kKey).get())) {
        key->setTriggerValuesCount(kKeyPositions);
        key->displaceFilmForCurrentValue();
    } else {
        logMissingOutlet("stepping knob6");
    }
}

// Both stored indexes are read before the update methods run, because those work from the members
// and not from the rows.
void StompChoir::engineValuesToControls()
{
    StompPanel::engineValuesToControls();
    for (int v = 0; v < kVoices; ++v)
        if (const auto on = voiceSwitch(v))
            on->setValue(stored(VoiceChoirRows::kVoice1Enable + v) != 0 ? 1.0f : 0.0f);
    // An unusable stored selector falls back to voice 0: 2.9 still means voice 2, but 3 or NaN
    // gives 0. The fallback is not written to the row.
    selectedVoice_ = wholeWithin(stored(VoiceChoirRows::kVoiceSelector), 0, kVoices - 1).value_or(0);
    currentScale_ = wholeWithin(stored(VoiceChoirRows::kScale), 0, kScales - 1).value_or(0);
    currentScaleChanged();
    updateVoiceSelectIcons();
    updateVolumePanKnobs();
    for (int v = 0; v < kVoices; ++v)
        updateIntervalLabel(v);
}

void StompChoir::currentScaleChanged()
{
    // The row is written on a refresh as well, so a stored 3.6 becomes 3 and an unusable scale
    // becomes 0 in the model.
    IRigControls::shared().setRow(rowOf(VoiceChoirRows::kScale), static_cast<float>(currentScale_));
    if (scaleLabel_) {
        const char* name = MusicMapper::threeLetterScaleForIndex(currentScale_);
        scaleLabel_->setText(name ? name : "");
    }
}

// Steps the scale, not the key knob. The remainder leaves out the last scale that MusicMapper
// counts: with a count of 9 the index runs from 0 to 7 and then wraps to 0. The count must be
// above 1 for the remainder to be defined.
void StompChoir::onKey()
{
    currentScale_ = (currentScale_ + 1) % (MusicMapper::numScales() - 1);
    currentScaleChanged();
}

void StompChoir::onSelectVoice(const std::shared_ptr<UXButton>& control)
{
    // A select switch carries its voice number, 0 to 2, as its tag; other tags are ignored.
    if (!control || control->tag() < 0 || control->tag() >= kVoices)
        return;
    if (control->tag() != selectedVoice_) {
        selectedVoice_ = control->tag();
        IRigControls::shared().setRow(rowOf(VoiceChoirRows::kVoiceSelector), static_cast<float>(selectedVoice_));
        updateVolumePanKnobs();
    }
    // Runs even when the voice was already selected, so that its switch is set lit again whatever
    // value the tap left on it.
    updateVoiceSelectIcons();
}

// Makes the select switches exclusive by comparing each tag, not the loop index, with
// selectedVoice_.
void StompChoir::updateVoiceSelectIcons()
{
    for (int v = 0; v < kVoices; ++v)
        if (const auto select = selectSwitch(v))
            select->setValue(select->tag() == selectedVoice_ ? 1.0f : 0.0f);
}

// The row comes from the switch itself, so a voice can be turned on or off without being selected.
void StompChoir::onBypassVoice(const std::shared_ptr<UXButton>& control)
{
    if (control)
        IRigControls::shared().setRow(rowOf(*control), control->value());
}

// Shows the selected voice's level and pan knobs and hides the other voices'. With no voice
// selected, visibility and focus stay as they are, but the pans are still fixed.
void StompChoir::updateVolumePanKnobs()
{
    const int v = selectedVoice_;
    if (v >= 0 && v < kVoices) {
        for (int other = 0; other < kVoices; ++other) {
            for (const int outlet : {VoiceChoirRows::kVoice1Vol + other, VoiceChoirRows::kVoice1Pan + other}) {
                const auto& control = knob(outlet);
                if (!control) {
                    logMissingOutlet("level or pan knob " + std::to_string(outlet));
                    continue;
                }
                control->setHidden(other != v);
                // The stored value lasts only for the level knob; the loop at the end overwrites
                // the pan's, so that loop has to come last.
                if (other == v)
                    control->setValue(stored(control->tag()));
            }
        }
        if (const auto& level = knob(VoiceChoirRows::kVoice1Vol + v))
            if (auto owner = unit())
                owner->focusedChangeToControl(level);
    }
    for (int other = 0; other < kVoices; ++other)
        if (const auto& pan = knob(VoiceChoirRows::kVoice1Pan + other)) {
            pan->setValue(kStillPanValue);
            pan->setAlpha(kStillPanAlpha);
            pan->setEnabled(false);
            pan->setUserInteractionEnabled(false);
        }
}

void StompChoir::updateIntervalLabel(int voice)
{
    const auto& label = intervals_.at(static_cast<std::size_t>(voice));
    if (!label)
        return;
    const float value = stored(intervalParamForIndex(voice));
    // Works on the size alone; the sign is used later for the arrow. A stored -2.4 gives 2, shown
    // as "3rd" with a down arrow.
    const auto n = wholeWithin(std::abs(value), 0, kLargestInterval);
    if (!n) {
        label->setText("");
        return;
    }
    label->setText(textForVoiceInterval(*n));
    // The arrow is appended after the text is set. Values strictly between -1 and 1 read "Uni" and
    // get no arrow.
    if (value >= 1)
        label->appendUpArrow();
    else if (value < 0 && *n > 0)
        label->appendDownArrow();
}

std::optional<int> StompChoir::selectedInterval()
{
    if (selectedVoice_ < 0 || selectedVoice_ >= kVoices)
        return std::nullopt;
    const float value = stored(intervalParamForIndex(selectedVoice_));
    if (!(std::abs(value) < static_cast<float>(kLargestInterval) + 1))
        return std::nullopt;
    // The cast drops the fraction towards zero, so -2.4 gives -2, the same size the label shows.
    return static_cast<int>(value);
}

// A step past an octave is refused, not clamped: 7 + 1 leaves the row alone, while 7 - 1 stores 6.
// Any fraction is lost, so 2.6 stepped up stores 3.
void StompChoir::stepInterval(int step)
{
    const auto n = selectedInterval();
    if (n && std::abs(*n + step) <= kLargestInterval) {
        IRigControls::shared().setRow(rowOf(intervalParamForIndex(selectedVoice_)), static_cast<float>(*n + step));
        updateIntervalLabel(selectedVoice_);
    }
}

void StompChoir::onUpArrow()
{
    stepInterval(1);
    // Hidden after each press, even when the step was refused, as viewDidLoad did at the start.
    if (upSwitch_)
        upSwitch_->hideImage();
}

void StompChoir::onDownArrow()
{
    stepInterval(-1);
    if (downSwitch_)
        downSwitch_->hideImage();
}

void StompChoir::releaseOutlets()
{
    StompPanel::releaseOutlets();
    for (auto* outlet : {&oneSelect_, &oneBypass_, &twoSelect_, &twoBypass_, &threeSelect_, &threeBypass_})
        outlet->reset();
    upSwitch_.reset();
    downSwitch_.reset();
    scaleLabel_.reset();
    // The labels were made here and are not layout outlets, so they are dropped separately; the
    // next viewDidLoad builds new ones.
    intervals_ = {};
}

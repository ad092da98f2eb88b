/*
 * Ties twelve key buttons, two stepped knobs, their labels and a meter to the pitch-correction
 * model. Touches and engine refreshes both pass through onKey, so currentKey_, the model's key row
 * and the lit button change along one path. viewDidLoad has to run before the first refresh,
 * because it collects the buttons that the refresh lights. Parts absent from the layout are logged
 * and then skipped wherever they are used.
 */
#include "Application/Sources/Stomps/StompPitchFix.h"

#include "Application/Sources/Catalogue/Rows/VoicePitchFixRows.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "Application/Sources/Catalogue/MusicMapper.h"
#include "Application/Sources/Units/UnitViewController.h"
#include "MTK/Nxux/Widgets/UXDigitLabel.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>
#include <cmath>

namespace {

// The position a stepped knob shows, from its value.
int positionOf(const UXButton& knob, int positions)
{
    // With 8 positions a value of 3/7 gives 3. The result is not clamped, so a caller that uses it
    // as an array index has to check it, as the speed label does.
    return static_cast<int>(std::lround(knob.value() * static_cast<float>(positions - 1)));
}

} // namespace

void StompPitchFix::registerClass(Platform::UI::ClassRegistry& registry)
{
    registry.addClass<StompPitchFix>("StompPitchFix", "StompPanel");
    registry.addOutlet("StompPitchFix", "correctionLevel", &StompPitchFix::correctionLevel_);
    registry.addOutlet("StompPitchFix", "modeLabel", &StompPitchFix::modeLabel_);
    registry.addOutlet("StompPitchFix", "scaleLabel", &StompPitchFix::scaleLabel_);
    registry.addAction("StompPitchFix", "onKey:", [](Platform::UI::Responder& target, Platform::UI::Control* sender) {
        auto* panel = dynamic_cast<StompPitchFix*>(&target);
        if (!panel)
            return;
        // The sender arrives as a raw pointer while onKey takes a shared one, so the matching
        // entry in keys_ is looked up; a sender that is no key button is ignored.
        for (const auto& key : panel->keys_)
            if (key && key.get() == sender)
                panel->onKey(key);
    });
}

void StompPitchFix::loadKnobs()
{
    StompPanel::loadKnobs();
    for (const auto& [outlet, positions] : {std::pair{0, kSpeedPositions}, std::pair{1, kScalePositions}}) {
        if (auto* stepped = dynamic_cast<UXKnobTrigger*>(knob(outlet).get())) {
            stepped->setTriggerValuesCount(positions);
            stepped->displaceFilmForCurrentValue();
        } else {
            logMissingOutlet("stepping knob" + std::to_string(outlet));
        }
    }
}

void StompPitchFix::viewDidLoad()
{
    StompVocalMeterPanel::viewDidLoad();
    loadKeys();
    currentKey_ = 0;
    for (const auto& label : {modeLabel_, scaleLabel_})
        if (label)
            label->setDigitImagePrefix(kLabelPrefix);
    if (!modeLabel_ || !scaleLabel_)
        logMissingOutlet("modeLabel or scaleLabel");
    if (correctionLevel_) {
        correctionLevel_->setPrefersIntegerControlValues(true);
        correctionLevel_->setUserInteractionEnabled(false);
    } else {
        logMissingOutlet("correctionLevel");
    }
}

void StompPitchFix::loadKeys()
{
    keys_ = {};
    for (const auto& child : view()->subviews()) {
        // Tags 20 to 31 map to keys 0 to 11. Only direct children of the view are searched.
        const int index = child->tag() - kFirstKeyTag;
        if (index < 0 || index >= kKeys)
            continue;
        if (auto key = std::dynamic_pointer_cast<UXButton>(child))
            keys_[static_cast<std::size_t>(index)] = std::move(key);
    }
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (!keys_[i]) {
            logMissingOutlet("key button " + std::to_string(kFirstKeyTag + static_cast<int>(i)));
            continue;
        }
        // Removing the target first keeps a repeated load from adding it a second time, so that
        // one touch does not run onKey twice.
        keys_[i]->removeTarget(this, "onKey:", Platform::UI::kValueChanged);
        keys_[i]->addTarget(shared_from_this(), "onKey:", Platform::UI::kValueChanged);
    }
}

void StompPitchFix::updateMeter()
{
    // A non-finite reading counts as 0 cents and shows the middle, 6. A reading of 25 gives 75 /
    // 100 * 12 = 9, and readings beyond 50 either way stay at the end of the scale.
    const float cents = std::clamp(StompReadingLink::finite(modelReading()), -50.0f, 50.0f);
    if (correctionLevel_)
        correctionLevel_->setValue(std::round((cents + 50.0f) / 100.0f * static_cast<float>(kMeterTop)));
}

void StompPitchFix::updateLabelFor(const UXButton& knob)
{
    if (knob.tag() == VoicePitchFixRows::kScale) {
        show(scaleLabel_, MusicMapper::shortScaleForIndex(positionOf(knob, kScalePositions)));
    } else if (knob.tag() == VoicePitchFixRows::kMode) {
        static constexpr const char* kSpeeds[] = {"SOFT", "MEDIUM", "HARD"};
        const int position = positionOf(knob, kSpeedPositions);
        show(modeLabel_, position >= 0 && position < kSpeedPositions ? kSpeeds[position] : "");
    }
}

void StompPitchFix::onKey(const std::shared_ptr<UXButton>& key)
{
    if (!key)
        return;
    if (key->value() != 0)
        setCurrentKey(key->tag() - kFirstKeyTag, false);
    else
        setCurrentKey(0, true);
    updateKeyButtons();
}

void StompPitchFix::setCurrentKey(int key, bool forceChromatic)
{
    auto& engine = IRigControls::shared();
    // The key row is written only when the key changes. The scale reset below does not depend on
    // that: switching off C leaves the key at 0 but still sets the scale to 0.
    if (key != currentKey_) {
        currentKey_ = key;
        engine.setRow(rowOf(VoicePitchFixRows::kKey), static_cast<float>(key));
    }
    if (!forceChromatic)
        return;
    engine.setRow(rowOf(VoicePitchFixRows::kScale), 0);
    const auto& scale = knob(VoicePitchFixRows::kScale);
    if (!scale)
        return;
    scale->setValue(0);
    updateLabelFor(*scale);
    if (auto owner = unit())
        owner->focusedStompAmpControl(scale);
}

void StompPitchFix::updateKeyButtons()
{
    // Relies on currentKey_ being up to date already. It only switches buttons off, so after the
    // lit key is released no button is lit, though the key is now 0.
    for (const auto& key : keys_)
        if (key && key->value() != 0 && key->tag() != currentKey_ + kFirstKeyTag)
            key->setValue(0);
}

void StompPitchFix::engineValuesToControls()
{
    StompVocalMeterPanel::engineValuesToControls();
    const float stored = IRigControls::shared().rowPosition(rowOf(VoicePitchFixRows::kKey));
    // The range is tested before the cast because converting an out-of-range float to int is
    // undefined. NaN fails the comparison and also gives -1, while 4.7 is cut to key 4.
    const int key = stored >= 0 && stored < static_cast<float>(kKeys) ? static_cast<int>(stored) : -1;
    if (key < 0 || key >= kKeys) {
        // A key no button stands for lights none.
        for (const auto& button : keys_)
            if (button)
                button->setValue(0);
        return;
    }
    if (const auto& button = keys_[static_cast<std::size_t>(key)]) {
        // The button must be lit first: onKey reads its value, and at 0 it would take the release
        // path and force key 0 and the chromatic scale.
        button->setValue(1);
        onKey(button);
    }
}

void StompPitchFix::releaseOutlets()
{
    StompVocalMeterPanel::releaseOutlets();
    keys_ = {};
    correctionLevel_.reset();
    modeLabel_.reset();
    scaleLabel_.reset();
}

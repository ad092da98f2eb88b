/*
 * Turns the de-esser's knob values into words and its gain reading into a bar. The base panel's
 * loading steps run first, then this class prepares its type knob, labels and bar. Afterwards
 * updateMeter and updateLabelFor fill them from the model reading and the knob given.
 */
#include "Application/Sources/Stomps/StompDeEsser.h"

#include "Application/Sources/Catalogue/Rows/DeEsserRows.h"
#include "MTK/Nxux/Widgets/UXDigitLabel.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>
#include <cmath>

void StompDeEsser::registerClass(Platform::UI::ClassRegistry& registry)
{
    registry.addClass<UXLeftLevel>("UXLeftLevel", "UXLevel");
    registry.addClass<StompDeEsser>("StompDeEsser", "StompPanel");
    registry.addOutlet("StompDeEsser", "reductionBar", &StompDeEsser::reductionBar_);
    registry.addOutlet("StompDeEsser", "modeLabel", &StompDeEsser::modeLabel_);
    registry.addOutlet("StompDeEsser", "typeLabel", &StompDeEsser::typeLabel_);
}

void StompDeEsser::loadKnobs()
{
    StompPanel::loadKnobs();
    if (auto* type = dynamic_cast<UXKnobTrigger*>(knob(DeEsserRows::kType).get())) {
        // Two positions match the two names in updateLabelFor, where 0 is "MALE" and any other
        // value "FEMALE".
        type->setTriggerValuesCount(2);
        type->displaceFilmForCurrentValue();
    } else {
        logMissingOutlet("stepping knob2");
    }
}

void StompDeEsser::viewDidLoad()
{
    StompVocalMeterPanel::viewDidLoad();
    for (const auto& label : {modeLabel_, typeLabel_})
        if (label)
            label->setDigitImagePrefix(kLabelPrefix);
    if (!modeLabel_ || !typeLabel_)
        logMissingOutlet("modeLabel or typeLabel");
    if (reductionBar_)
        reductionBar_->setUserInteractionEnabled(false);
    else
        logMissingOutlet("reductionBar");
}

void StompDeEsser::updateMeter()
{
    // The engine gives the present gain on the band, 1 for none taken away; a reading that
    // is not a number shows no reduction.
    const float gain = modelReading();
    // The bar shows what was taken away: a gain of 0.25 gives 0.75. Clamping makes a gain above 1
    // read as no reduction.
    if (reductionBar_)
        reductionBar_->setValue(std::isfinite(gain) ? 1.0f - std::clamp(gain, 0.0f, 1.0f) : 0.0f);
}

void StompDeEsser::updateLabelFor(const UXButton& knob)
{
    const float value = knob.value();
    // The tag tells which label the knob feeds; other knobs change neither. For the mode, 0.5 is
    // still "SOFT", 0.7 is "MED" and 1 is "HARD".
    if (knob.tag() == DeEsserRows::kType)
        show(typeLabel_, value == 0 ? "MALE" : "FEMALE");
    else if (knob.tag() == DeEsserRows::kMode)
        show(modeLabel_, value <= 0.5f ? "SOFT" : value < 1.0f ? "MED" : "HARD");
}

void StompDeEsser::releaseOutlets()
{
    StompVocalMeterPanel::releaseOutlets();
    // From here meter() returns null.
    reductionBar_.reset();
    modeLabel_.reset();
    typeLabel_.reset();
}

// What each control of the amp "englpowerball" does to its model.

#include "Application/Sources/Catalogue/Rows/EnglPowerballRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/EnglPowerballFull/TWMO_EnglPowerball_Amp.h"

namespace {
using namespace ModelBindings;
using namespace EnglPowerballRows;
using Model = Vorn::Dorvek::FX::TWMO::EnglPowerball::Amp;

// Spreads this amp's many per-channel gains, volumes and tone controls over 26 rows, and gives
// access to its three trims. The order follows the row numbers, not the panel's logic: bypass,
// cabinet and microphone are 11 to 13, with the treble controls and the switches after them. Each
// switch hands its setter true for any value but 0.
constexpr RowBinding cRows[] = {
    Knob(kPowerballGainClean, TW_SET(Gain1(v))),
    Knob(kPowerballGainLead, TW_SET(Gain2(v))),
    Knob(kPowerballVolumeClean, TW_SET(Volume1Clean(v))),
    Knob(kPowerballVolumeCrunch, TW_SET(Volume1Crunch(v))),
    Knob(kPowerballVolumeLow, TW_SET(Volume2Low(v))),
    Knob(kPowerballVolumeHigh, TW_SET(Volume2High(v))),
    Knob(kPowerballBassClean, TW_SET(Bass1(v))),
    Knob(kPowerballBassLead, TW_SET(Bass2(v))),
    Knob(kPowerballMiddle, TW_SET(Mid1(v))),
    Knob(kPowerballMiddleOpen, TW_SET(Mid2Open(v))),
    Knob(kPowerballMiddleFocused, TW_SET(Mid2Focused(v))),
    Bypass(kPowerballBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
    Knob(kPowerballTrebleClean, TW_SET(Treble1Clean(v))),
    Knob(kPowerballTrebleCrunch, TW_SET(Treble1Crunch(v))),
    Knob(kPowerballTrebleLead, TW_SET(Treble2(v))),
    Knob(kPowerballPresence, TW_SET(Presence(v))),
    Knob(kPowerballDepth, TW_SET(DepthPunch(v))),
    Switch(kPowerballChannel, TW_SET(Channel(v != 0.0f))),
    Switch(kPowerballOpenFocused, TW_SET(Style(v != 0.0f))),
    Switch(kPowerballGainLowHigh, TW_SET(GainMode(v != 0.0f))),
    Switch(kPowerballBright, TW_SET(Bright(v != 0.0f))),
    Switch(kPowerballBottom, TW_SET(Bottom(v != 0.0f))),
    Switch(kPowerballBottomLow, TW_SET(LLBottom(v != 0.0f))),
    Switch(kPowerballBottomHigh, TW_SET(HLBottom(v != 0.0f))),
};

// The pre-amp and power-amp trims under this head's own names.
bool SetTrim(Proxy* proxy, int trim, float value)
{
    auto* m = ModelOf<Model>(proxy);
    // The index is checked here because the choice below treats whatever is not 0 or 1 as trim 2.
    if (!m || trim < 0 || trim > 2)
        return false;
    // Trim 0 is the power amp's input, 1 the pre-amp's input and 2 the power amp's output.
    trim == 0 ? m->TrimPowerAmpIn(value) : trim == 1 ? m->TrimPreIn(value) : m->TrimPowerAmpOut(value);
    return true;
}

// Must keep the same index order as SetTrim, or a trim would be read back from another stage than
// it was written to.
std::optional<float> Trim(Proxy* proxy, int trim)
{
    const auto* m = ModelOf<Model>(proxy);
    if (!m || trim < 0 || trim > 2)
        return std::nullopt;
    return trim == 0 ? m->TrimPowerAmpIn() : trim == 1 ? m->TrimPreIn() : m->TrimPowerAmpOut();
}
} // namespace

TONEWELL_REGISTER_AMP_BINDING(AmpIndex{24}, cRows, {.setTrim = &SetTrim, .trim = &Trim})

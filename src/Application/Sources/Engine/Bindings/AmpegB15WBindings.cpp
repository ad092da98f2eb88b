// What each control of the amp "ampegb15r" does to its model.

#include "Application/Sources/Catalogue/Rows/AmpegB15WRows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Dorvek/FX/TWMO/AmpegB15W/TWMO_AmpegB15W_Amp.h"

namespace {
using namespace ModelBindings;
using namespace AmpegB15WRows;
using Model = Vorn::Dorvek::FX::TWMO::AmpegB15W::Amp;

// A negative frequency index is raised to 0 before the cast, since -1 as unsigned would become a
// huge index. The three switches turn on only at exactly 1.0, so 0.5 counts as off.
constexpr RowBinding cRows[] = {
    Knob(kGain, TW_SET(Gain(v))),
    Knob(kBass, TW_SET(Bass(v))),
    Knob(kMid, TW_SET(Mid(v))),
    Knob(kTreble, TW_SET(Treble(v))),
    Knob(kFrequency, TW_SET_INDEX(MidEq(static_cast<unsigned>(i > 0 ? i : 0)))),
    Switch(kUltraLo, TW_SET(UltraLo(v == 1.0f))),
    Switch(kUltraHi, TW_SET(UltraHi(v == 1.0f))),
    Switch(kAmpPower, TW_SET(PowerAmpW(v == 1.0f))),
    Knob(kMaster, TW_SET(Master(v))),
    Bypass(kBypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

// The empty braces supply no trim functions, unlike the amps that include AmpTrims.h.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{13}, cRows, {})

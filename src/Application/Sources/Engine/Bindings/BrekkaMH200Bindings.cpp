// What each control of the amp "brekkamh200" does to its model.

#include "Application/Sources/Catalogue/Rows/BrekkaMH200Rows.h"
#include "Application/Sources/Engine/Bindings/ModelBinding.h"
#include "Application/Sources/Engine/Bindings/AmpTrims.h"
#include "Dorvek/FX/TWMO/BrekkaMH200/TWMO_BrekkaMH200_Amp.h"

namespace {
using namespace ModelBindings;
using namespace BrekkaMH200Rows;
using Model = Vorn::Dorvek::FX::TWMO::BrekkaMH200::Amp;

// The treble, bass and middle rows each name their control, so it is the control in a row, not the
// model's setter name, that ties it to the screen's catalogue.
constexpr RowBinding cRows[] = {
    Knob(kMH200Gain, TW_SET(Gain(v))),
    Knob(kMH200Volume, TW_SET(Volume(v))),
    Knob(kMH200Treble, TW_SET(Treble(v))),
    Knob(kMH200Bass, TW_SET(Bass(v))),
    Knob(kMH200Middle, TW_SET(Mid(v))),
    Bypass(kMH200Bypass),
    Cabinet(kCabModel),
    Microphone(kMicModel),
};
} // namespace

// Trim 1 reaches the model as GainAdjPre, between the two power-amp trims.
TONEWELL_REGISTER_AMP_BINDING(AmpIndex{18}, cRows,
                              {.setTrim = &SetPowerAmpPreTrim<Model>, .trim = &PowerAmpPreTrim<Model>})

/*
 * Turns the Mid knob and one of five centre positions into a peaking filter. Initialize builds
 * four curves over the knob for each position: gain, centre and the two band edges. CurrentPeak
 * reads the curves of the chosen set and UpdateFilter designs the filter from them. Knob, position
 * and sample rate changes all lead to UpdateFilter, but Initialize designs nothing, so
 * SetSampleRate has to follow it.
 */
#include "Dorvek/FX/TWX/AmpegToneEq/TWX_AmpegToneEq_MidEq.h"

#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWX::AmpegToneEq {

namespace {
// Rows are (Mid knob, value) at knob 0, 0.1, 0.3, 0.5, 0.6, 0.8 and 1. Set k+1 of each kind
// belongs to table set k; set 1 is the highest centre.
namespace MidEqTbl {
using Table = float[MidEq::kRows][2];
constexpr float kKnob[MidEq::kRows] = {0.0f, 0.1f, 0.3f, 0.5f, 0.6f, 0.8f, 1.0f};

struct Values {
    float y[MidEq::kRows];
};

constexpr Values pGain = {{-22.0f, -6.0f, -1.5f, 0.0f, 1.0f, 3.5f, 11.0f}}; // the same for all five sets
constexpr Values pFrequency[MidEq::kPositions] = {{{2780, 2805, 2940, 2930, 2910, 2950, 2790}},
                                                  {{1605, 1650, 1650, 1650, 1655, 1652, 1605}},
                                                  {{920, 930, 920, 920, 945, 940, 920}},
                                                  {{530, 538, 542, 542, 550, 540, 530}},
                                                  {{250, 253, 255, 255, 260, 255, 250}}};
// Band edges in Hz, left here and right below. Only their difference is used, to get the Q, so a
// right edge near or above half the sample rate is no problem.
constexpr Values pFreqLeft[MidEq::kPositions] = {{{1580, 560, 2590, 2590, 2600, 2450, 1590}},
                                                 {{1120, 540, 345, 345, 330, 450, 1120}},
                                                 {{525, 200, 115, 115, 110, 155, 510}},
                                                 {{325, 128, 75, 75, 70, 105, 317}},
                                                 {{98, 30, 16, 16, 16, 15, 95}}};
constexpr Values pFreqRight[MidEq::kPositions] = {{{4850, 13350, 21800, 21000, 21500, 15900, 4880}},
                                                  {{2280, 4685, 7235, 7235, 7985, 5740, 2310}},
                                                  {{1620, 4280, 7235, 7235, 7985, 5410, 1645}},
                                                  {{870, 2170, 3640, 3640, 3945, 2710, 880}},
                                                  {{635, 2075, 3585, 3585, 3885, 2790, 655}}};
} // namespace MidEqTbl

void Build(TK::LinearInterpCurveNotUniform& curve, const MidEqTbl::Values& v)
{
    float points[MidEq::kRows][2];
    for (unsigned i = 0; i < MidEq::kRows; ++i) {
        points[i][0] = MidEqTbl::kKnob[i];
        points[i][1] = v.y[i];
    }
    curve.Initialize(points, MidEq::kRows, 0.0f, 0.0f);
}
} // namespace

MidEq::~MidEq()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void MidEq::Initialize()
{
    for (unsigned k = 0; k < kPositions; ++k) {
        Build(gain_[k], MidEqTbl::pGain);
        Build(frequency_[k], MidEqTbl::pFrequency[k]);
        Build(freqLeft_[k], MidEqTbl::pFreqLeft[k]);
        Build(freqRight_[k], MidEqTbl::pFreqRight[k]);
    }
    filter_.Initialize();
    life_.Initialized();
}

void MidEq::Deinitialize()
{
    for (unsigned k = 0; k < kPositions; ++k) {
        gain_[k].Deinitialize();
        frequency_[k].Deinitialize();
        freqLeft_[k].Deinitialize();
        freqRight_[k].Deinitialize();
    }
    filter_.Deinitialize();
    life_.Deinitialized();
}

void MidEq::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    UpdateFilter();
}

void MidEq::Reset() { filter_.Reset(); }

void MidEq::Mid(float x)
{
    if (x == mid_)
        return;
    mid_ = x;
    UpdateFilter();
}

void MidEq::MidEqVal(unsigned position)
{
    // Positions count up from the lowest centre but the tables start with the highest, so the
    // index is mirrored: position 0 gives set 4, position 3 gives set 1, and 9 is first cut to 4
    // and gives set 0.
    const unsigned s = kPositions - 1 - std::min(position, kPositions - 1);
    if (s == set_)
        return;
    set_ = s;
    UpdateFilter();
}

MidEq::Peak MidEq::CurrentPeak() const noexcept
{
    const float centre = frequency_[set_].Lookup(mid_);
    // In set 0 at knob 1 the width is 4880 - 1590 = 3290 Hz and Q is 2790 / 3290, about 0.85; at
    // knob 0.5 the width is 18410 Hz and Q about 0.16. Each right edge must stay above its left
    // one, or Q turns negative.
    const float width = freqRight_[set_].Lookup(mid_) - freqLeft_[set_].Lookup(mid_);
    return {gain_[set_].Lookup(mid_), centre, centre / width};
}

void MidEq::UpdateFilter()
{
    // A knob or position that arrives too early is only stored; SetSampleRate comes back here and
    // designs with it.
    if (!life_.Designable())
        return;
    const Peak p = CurrentPeak();
    TWMO::AmpCommon::DesignPeaking(filter_, 1.0f, p.dB, p.centreHz, p.q, life_.SampleRate());
}

} // namespace Vorn::Dorvek::FX::TWX::AmpegToneEq

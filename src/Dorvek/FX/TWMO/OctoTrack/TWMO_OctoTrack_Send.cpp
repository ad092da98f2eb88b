/*
 * Keeps a reverb, a chorus and a delay ready and runs the one that the effect id selects. The
 * setters store their value and pass through ApplySettings, which translates mix, adjust and tempo
 * for the selected block alone. The other two keep older settings until they are chosen, when
 * Effect applies the stored values to them. The input and output gains bypass this and act
 * directly in Process.
 */
#include "Dorvek/FX/TWMO/OctoTrack/TWMO_OctoTrack_Send.h"

#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::OctoTrack {

const char* const cMasterSendFxNames[Send::kEffects] = {
    "Room", "Hall", "Plate", "Sine", "Triangle", "Straight", "Triplet", "Dotted",
};

namespace {

// The adjust control picks the echo's note value: thirty-second … half note.
constexpr TK::BPM::TimeDivision gcDivisions[5] = {
    TK::BPM::kThirtySecond, TK::BPM::kSixteenth, TK::BPM::kEighth, TK::BPM::kQuarter, TK::BPM::kHalf,
};

TK::BPM::TimeDivision DivisionFor(float adjust) noexcept
{
    const float index = 4.0f * adjust;
    // Held to the table (an adjust of NaN takes the first entry).
    const int i = index > 0.0f ? (index < 4.0f ? static_cast<int>(index) : 4) : 0;
    return gcDivisions[i];
}

} // namespace

void Send::Initialize()
{
    AmpCommon::InitializeAll(Sections());
    // The setters return early when a value is unchanged, so the default room, mix, adjust and
    // tempo would not reach the blocks unless they were applied here.
    ApplySettings();
    life_.Initialized();
}

void Send::Deinitialize() noexcept
{
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Send::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    reverb_.SetSampleRate(fs);
    chorus_.SetSampleRate(fs);
    delay_.SetSampleRate(fs);
}

void Send::SetMaxBufferSize(int n)
{
    if (n == life_.BlockLimit())
        return;
    life_.SetBlockLimit(n);
    reverb_.SetMaxBufferSize(n);
    chorus_.SetMaxBufferSize(n);
    delay_.SetMaxBufferSize(n);
}

void Send::Reset() noexcept { AmpCommon::ResetAll(Sections()); }

void Send::Active(bool on) noexcept
{
    active_ = on;
    if (!on)
        Reset();
}

void Send::Mix(float m) noexcept
{
    if (m == mix_)
        return;
    mix_ = m;
    ApplySettings();
}

void Send::Adjust(float a) noexcept
{
    if (a == adjust_)
        return;
    adjust_ = a;
    ApplySettings();
}

void Send::SetBPM(float bpm) noexcept
{
    if (bpm == tempo_)
        return;
    tempo_ = bpm;
    ApplySettings();
}

void Send::Effect(EffectID id) noexcept
{
    if (id == effect_)
        return;
    // Has to be stored before ApplySettings, which switches on it.
    effect_ = id;
    ApplySettings();
    Reset();
}

void Send::ApplySettings() noexcept
{
    const float m = mix_, a = adjust_;
    switch (effect_) {
    case kRoom:
    case kHall:
    case kPlate: {
        // These tables are indexed by the effect id itself, so room, hall and plate must keep the
        // values 0 to 2. A hall at adjust 0.5 gets a decay time of 4 + 4 × 0.5 = 6.
        static constexpr float kDecayBase[] = {0.6f, 4.0f, 8.0f};
        static constexpr float kDecaySpan[] = {1.4f, 4.0f, 6.0f};
        static constexpr float kColor[] = {0.0f, 1.0f, 0.5f};
        reverb_.DecayTime(kDecayBase[effect_] + kDecaySpan[effect_] * a);
        reverb_.Color(kColor[effect_]);
        reverb_.Mix(m);
        break;
    }
    case kSine:
    case kTriangle:
        chorus_.LFO(effect_ == kSine ? Chorus::Stereo::kSine : Chorus::Stereo::kTriangle);
        chorus_.Rate(effect_ == kSine ? 0.105f : 0.5f);
        chorus_.Depth(a);
        chorus_.Level(2.0f * m); // the chorus's wet share is half its level
        break;
    // Takes the three echoes and any id outside the enum, which runs as a straight echo; Process
    // falls back to the delay in the same way.
    default: {
        const TK::BPM::Tuplet tuplet = effect_ == kTriplet  ? TK::BPM::kTriplet
                                       : effect_ == kDotted ? TK::BPM::kDotted
                                                            : TK::BPM::kStraight;
        delay_.BPMSync(true);
        const TK::BPM::TimeDivision division = DivisionFor(a);
        delay_.DelayL(tempo_, division, tuplet);
        delay_.DelayR(tempo_, division, tuplet);
        delay_.Level(m);
        // Wet and dry levels add up to 1: a mix of 0.3 leaves 0.7 of the dry signal.
        delay_.LevelDry(1.0f - m);
        delay_.Feedback(0.25f);
        break;
    }
    }
}

void Send::Process(const float** in, float** out, int n) noexcept
{
    // The output is written even when the send is off, so a caller never reads stale samples from
    // it.
    if (!active_) {
        std::fill_n(out[0], n, 0.0f);
        std::fill_n(out[1], n, 0.0f);
        return;
    }
    switch (effect_) {
    case kRoom:
    case kHall:
    case kPlate: reverb_.Process(in, out, n); break;
    case kSine:
    case kTriangle: chorus_.Process(in, out, n); break;
    default: delay_.Process(in, out, n); break;
    }
    // Both gains act after the block, so a change of the input gain also rescales reverb tails and
    // echoes that are already ringing.
    const float gain = inputGain_ * outputGain_;
    AmpCommon::ScaleBlock(out[0], n, gain);
    AmpCommon::ScaleBlock(out[1], n, gain);
}

} // namespace Vorn::Dorvek::FX::TWMO::OctoTrack

#pragma once
// One send effect of the eight-track recorder: a reverb, a chorus or a tempo delay
// chosen by the effect id, set from two controls (mix and adjust) and the song tempo.
// Only the chosen block runs.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/Chorus/TWMO_Chorus_Stereo.h"
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_Stereo.h"
#include "Dorvek/FX/TWMO/Reverb/TWMO_Reverb_Stereo.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::OctoTrack {

class Send {
public:
    enum EffectID : int {
        kRoom = 0,
        kHall = 1,
        kPlate = 2,
        kSine = 3,
        kTriangle = 4,
        kStraight = 5,
        kTriplet = 6,
        kDotted = 7,
    };
    static constexpr int kEffects = 8;

    void Initialize();
    void Deinitialize() noexcept;
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset() noexcept;
    // Inactive: out is cleared. Active: the chosen block from in to out, times the input
    // and output gains.
    void Process(const float** in, float** out, int n) noexcept;

    // Switching off resets all three blocks.
    void Active(bool on) noexcept;
    bool IsActive() const noexcept { return active_; }
    void Input(float gain) noexcept { inputGain_ = gain; }
    void Output(float gain) noexcept { outputGain_ = gain; }
    void Mix(float m) noexcept;
    void Adjust(float a) noexcept;
    void SetBPM(float bpm) noexcept;
    // A new effect starts from silence: all three blocks are reset.
    void Effect(EffectID id) noexcept;

private:
    void ApplySettings() noexcept;

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(reverb_, chorus_, delay_); }

    AmpCommon::ModelLifecycle life_{44100.0f};
    bool active_ = false;
    float inputGain_ = 1.0f;
    float mix_ = 1.0f;
    float outputGain_ = 1.0f;
    float adjust_ = 0.5f;
    EffectID effect_ = kRoom;
    float tempo_ = 120.0f;
    Reverb::Stereo reverb_;
    Chorus::Stereo chorus_;
    Delay::Stereo delay_;
};

// The names under which the parameter catalogue shows the send effects, in id order.
extern const char* const cMasterSendFxNames[Send::kEffects];

} // namespace Vorn::Dorvek::FX::TWMO::OctoTrack

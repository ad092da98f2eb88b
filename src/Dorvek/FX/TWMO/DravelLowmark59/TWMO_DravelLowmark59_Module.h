#pragma once
// Tweed-style combo: a volume pot with a bright cap ahead of everything, a 13 kHz limit, the
// passive stack, a strong gain stage into a soft, nearly symmetric curve, then presence.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <span>

namespace Vorn::Dorvek::FX::TWMO::DravelLowmark59 {

class Module {
public:
    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) { life_.SetBlockLimit(n); }
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Presence(float x);
    void Mid(float x);
    void Bass(float x);
    void Treble(float x);
    void Volume(float x);

    // The waveshaper table (the values the curve is built from).
    static std::span<const float> ClipperTable();

private:
    void UpdatePresence();
    void UpdateToneEQ();
    void UpdateVolume();

    AmpCommon::ModelLifecycle life_;
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    float presence_ = 0.5f;
    float volume_ = 0.5f;
    TK::Filter::FilterOrder1 volumeNetwork_;
    TK::Filter::FilterOrder1 lowPass_;
    TK::Filter::FilterOrder2 gainHighPass_;
    TK::Filter::FilterOrder2 presencePeak_;
    TK::Filter::FilterOrder2 presenceShelf_;
    TK::Filter::FilterOrder3 toneStack_;
    TK::LinearInterpCurve shaper_;
    TK::OversampledShapers<1> shapers_{TK::Oversampling::kFourTimes};
};

} // namespace Vorn::Dorvek::FX::TWMO::DravelLowmark59

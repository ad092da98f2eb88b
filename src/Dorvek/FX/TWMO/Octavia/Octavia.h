#pragma once
// Octave fuzz: drive, a small negative bias, full-wave rectification (which doubles the
// pitch), a 20 Hz DC blocker and a hard clip at −1 and +0.05, volume.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

namespace Vorn::Dorvek::FX::TWMO::Octavia {

class Module {
public:
    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    // Settles the DC blocker on the bias, so that silence stays silent instead of thumping
    // while the blocker takes the rectified bias out.
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knobs, x 0..1.
    void Fuzz(float x) noexcept;
    void Volume(float x) noexcept;

private:
    static float MinFuzz() noexcept; // 9 dB

    AmpCommon::ModelLifecycle life_;
    float fuzz_ = MinFuzz();
    float volume_ = 0.5f;
    TK::Filter::FilterOrder1_NEON dcBlocker_;
    // The rectifier's and the clip's harmonics fall off slowly: four times the rate. For a
    // tone high on the neck the rectifier's strongest lie on the half-bands' edge (a 6 kHz
    // tone's octave makes 24 kHz, which folds to 20.1 kHz), and the clip mixes what is left
    // of them down to 3.9 kHz, which a cabinet keeps while it takes the octave itself away:
    // through the cabinet that fold-back is 21 dB under the note with the deep half-band, 32
    // with the deeper one.
    TK::OversampledShapers<2> shapers_{TK::Oversampling::kFourTimesDeeper};
};

} // namespace Vorn::Dorvek::FX::TWMO::Octavia

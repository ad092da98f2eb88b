#pragma once
// Reverb: a 150 Hz high-pass into four Schroeder all-passes in series (91, 69, 48 and
// 38 ms), a colour low-pass on the wet path, and an equal-power dry/wet mix. The decay
// time sets the all-pass gain so the longest stage falls by 60 dB in that time.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

#include <tuple>
#include <utility>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::Reverb {

class Module {
public:
    static constexpr int kStages = 4;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Mix(float x) noexcept;   // 0 dry .. 1 wet
    void Color(float x) noexcept; // colour low-pass 2 to 20 kHz
    void DecayTime(float seconds) noexcept;

private:
    // One all-pass delay: (input, output) pairs written at `write`, read back at `read`.
    struct Stage {
        std::vector<std::pair<float, float>> pairs;
        int write = 0;
        int read = 0;
    };

    void SizeStages();
    void UpdateColour() noexcept;

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(highPass_, colourLowPass_); }

    AmpCommon::ModelLifecycle life_;
    float wetGain_ = 1.0f;
    float dryGain_ = 0.0f;
    float colour_ = 0.25f;
    float g_ = 0.8f;
    Stage stages_[kStages];
    TK::Filter::FilterOrder2_NEON highPass_;
    TK::Filter::FilterOrder2_NEON colourLowPass_;
    std::vector<float> wet_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Reverb

#pragma once
// Noise gate with three modes. Full: as the level falls below the trigger the gain is
// pulled down (to −30 dB) and a 1.5 kHz high shelf follows the level. Mid and Hiss: only a
// level-dependent shelf at 1.5 kHz or 3 kHz takes the treble away, the level stays. The
// shelf is chosen every four samples from sets tabulated at the sample rate. A mode value
// outside the three writes silence.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

#include <array>
#include <atomic>
#include <vector>

namespace Vorn::Dorvek::FX::TWX::MXRSmartGate {

class Module {
public:
    enum ModeID { Full = 0, Mid = 1, Hiss = 2 };
    static constexpr int kSets = 333;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void TriggerLevel(float x) noexcept; // knob 0..1
    void Mode(ModeID mode) noexcept { mode_ = mode; }
    // The panel light: 1 while the gate is shut (quiet), 0 at full level.
    float GateLed() const noexcept { return 1.0f - shelfPosition_.load(std::memory_order_relaxed); }

private:
    using CoefficientSet = std::array<float, 5>;

    void InitGRFull();
    void InitMapFull();
    void InitMapMidHiss();
    template <bool kFull>
    void ProcessMode(const float* in, float* out, int n, const std::vector<CoefficientSet>& sets, float floor,
                     float scale, float sensitivity) noexcept;

    TWMO::AmpCommon::ModelLifecycle life_;
    ModeID mode_ = Full;
    float triggerGain_ = 1.0f;
    std::atomic<float> shelfPosition_{0.0f};
    TK::EnvelopeFollower follower_;
    TK::Filter::FilterOrder2 shelf_;
    TK::LinearInterpCurve gainReduction_;
    std::vector<CoefficientSet> fullShelf_;
    std::vector<CoefficientSet> midShelf_;
    std::vector<CoefficientSet> hissShelf_;
};

} // namespace Vorn::Dorvek::FX::TWX::MXRSmartGate

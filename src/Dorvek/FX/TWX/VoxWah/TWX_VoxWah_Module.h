#pragma once
// Desktop-family wah: a 232 Hz high-pass and one resonant section whose centre, Q and gain
// follow 128 tabulated pedal points (heel 0 … toe 127), designed when the sample rate is
// set. Pedal moves glide over one block; in auto mode the input's envelope opens the pedal.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/WahCommon/TWMO_WahCommon_PedalGlide.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"

#include <array>

namespace Vorn::Dorvek::FX::TWX::VoxWah {

constexpr int kSets = 128;

// The pedal's resonance tables: centre frequency in Hz (rising), Q (falling) and gain in dB
// (rising), by pedal index.
const std::array<float, kSets>& gcFnTable();
const std::array<float, kSets>& gcQTable();
const std::array<float, kSets>& gcGainAdjustTable();

class Module {
public:
    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept { resonance_.Reset(); }
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Pedal position 0 (heel) … 1 (toe); also what the tilt handler calls.
    void Wah(float position) noexcept { targetPosition_ = position; }
    void Auto(bool on) noexcept { auto_ = on; }

    // The set a pedal position selects: 0 at or below 0, 127 at or above 1.
    static int SetIndex(float position) noexcept;
    // The resonant section's coefficients for one pedal index.
    const TWMO::WahCommon::BiquadSet& ResonanceSet(int index) const noexcept
    {
        return sets_[static_cast<std::size_t>(index)];
    }

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        float TargetPosition() const noexcept { return m_.targetPosition_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void PrepareLPFCoeffs() noexcept;
    void LoadSet(int index) noexcept;

    TWMO::AmpCommon::ModelLifecycle life_;
    float appliedPosition_ = 0.5f;
    float targetPosition_ = 0.5f;
    bool auto_ = false;
    TK::EnvelopeFollower follower_;
    TK::Filter::FilterOrder2_NEON resonance_;
    TK::Filter::FilterOrder1_NEON highPass_;
    std::array<TWMO::WahCommon::BiquadSet, kSets> sets_{};
};

} // namespace Vorn::Dorvek::FX::TWX::VoxWah

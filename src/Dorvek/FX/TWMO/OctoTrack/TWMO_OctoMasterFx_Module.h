#pragma once
// Master effects of the eight-track recorder: two send effects added to the dry mix,
// then a three-band parametric master EQ and the master compressor, with a smoothed
// gain-reduction reading for the meter (falls at once, recovers over about 3 s).

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/Compressor/TWMO_Compressor_Stereo.h"
#include "Dorvek/FX/TWMO/OctoTrack/TWMO_OctoTrack_Send.h"
#include "Dorvek/FX/TWMO/ParametricEq/TWMO_ParametricEq_BankStereo.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"

#include <atomic>
#include <tuple>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::OctoMasterFx {

class Module {
public:
    static constexpr unsigned kEqBands = 3;

    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize() noexcept;
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset() noexcept;
    // in[0], in[1]: dry mix; in[2], in[3]: send bus A; in[4], in[5]: send bus B.
    void Process(const float** in, float** out, int n) noexcept;
    // Silent inputs would give a silent block and change nothing: every block is off (one
    // that is on may still ring, and the compressor's detector and meter move on).
    bool IsAtRest() const noexcept { return !A.IsActive() && !B.IsActive() && !eqActive_ && !compressorActive_; }

    ParametricEq::BankStereo& GetMasterEq() noexcept { return eq_; }
    Compressor::Stereo& GetMasterCompressor() noexcept { return compressor_; }
    // Linear gain, 1 = no reduction; readable from any thread.
    float GetMasterCompressorSmoothedGR() const noexcept { return smoothedGR_.load(std::memory_order_relaxed); }

    // Switching off resets the block, so it comes back from silence.
    void MasterEqActive(bool on) noexcept;
    void MasterCompressorActive(bool on) noexcept;

    OctoTrack::Send A;
    OctoTrack::Send B;

private:
    void UpdateSmootherRate() noexcept;
    void FollowGainReduction(float gain) noexcept;

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(A, B, compressor_, smoother_); }

    AmpCommon::ModelLifecycle life_;
    std::vector<float> scratch_[2];
    ParametricEq::BankStereo eq_;
    Compressor::Stereo compressor_;
    bool eqActive_ = false;
    bool compressorActive_ = false;
    // Runs once per block, so at the block rate.
    TK::EnvelopeFollower smoother_;
    std::atomic<float> smoothedGR_{1.0f};
};

} // namespace Vorn::Dorvek::FX::TWMO::OctoMasterFx

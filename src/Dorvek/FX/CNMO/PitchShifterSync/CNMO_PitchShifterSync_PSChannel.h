#pragma once
// Synthesis channel of the granular shifter: lays the analysis stage's newest grain down
// every spacing samples (a whole number, so grains land on samples) and resamples the
// result by spacing / requested spacing, so the grains land the requested distance apart
// on average. Grains that run past a block carry on in the next.

#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_PullResampler.h"

#include <vector>

namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync::Impl {

class Grainer;

class PSChannel {
public:
    static constexpr int kActiveGrains = 256;

    explicit PSChannel(int maxBlock);

    void SetGrainer(Grainer* grainer) noexcept { grainer_ = grainer; }
    void SetSpacingLen(float spacing) noexcept;
    void GetBuffer(float* out, int n) noexcept;
    void Reset() noexcept;

private:
    struct Active {
        int grain;
        int readOffset;
    };
    void IntDomainGetBuffer(float* buffer, int m) noexcept;

    float onset_ = 0.0f;
    int spacing_ = 200;
    Grainer* grainer_ = nullptr;
    PullResampler resampler_;
    std::vector<float> scratch_;
    Active active_[kActiveGrains] = {};
    int activeCount_ = 0;
};

} // namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync::Impl

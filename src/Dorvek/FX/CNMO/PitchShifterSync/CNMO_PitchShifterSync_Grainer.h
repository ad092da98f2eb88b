#pragma once
// Analysis stage of the granular shifter: cuts the input into Hann-windowed grains two
// slicing lengths long, one slicing length apart, optionally reading the input faster or
// slower (the formant ratio) so the grains' spectral envelope moves. Two neighbouring
// grains' windows always sum to one, so grains laid back at the same spacing rebuild the input.

#include <vector>

namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync::Impl {

struct GrainerSetup {
    float lowestHz = 80.0f;
    float sampleRate = 44100.0f;
    float highestFormantRatio = 2.0f;
    int maxBlock = 128;
};

class Grainer {
public:
    static constexpr int kGrainSlots = 32;

    explicit Grainer(const GrainerSetup& setup);

    void Reallocate(const GrainerSetup& setup);
    void Reset() noexcept;
    void FeedBuffer(const float* in, int n) noexcept;
    void SetSlicingLen(float length) noexcept;
    void SetRatio(float formantRatio) noexcept { formantRatio_ = formantRatio; }

    int MaxGrainLength() const noexcept { return maxGrainLength_; }
    float SlicingLen() const noexcept { return slicing_; }
    // Slot of the newest complete grain.
    int GetGrain() noexcept;
    // Adds grain samples from readOffset into buffer[offset..n); returns the new read offset,
    // or -1 when at most one sample of the grain is left.
    int MixGrain2Buffer(float* buffer, int n, int offset, int grain, int readOffset) const noexcept;

private:
    struct Grain {
        std::vector<float> samples;
        int length = 0;
        bool complete = false;
    };

    float GetResample(float position) const noexcept;
    float Window(float d) const noexcept;
    void Append(Grain& g, float s) noexcept;

    float readStep_ = 1.0f;
    float formantRatio_ = 1.0f;
    float readPosition_ = 0.0f;
    float nextBoundary_ = 0.0f;
    int counter_ = 1;
    float slicing_ = 100.0f;
    Grain grains_[kGrainSlots];
    int maxGrainLength_ = 0;
    std::vector<float> ring_;
    int write_ = 0;
    std::vector<float> hann_;
};

} // namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync::Impl

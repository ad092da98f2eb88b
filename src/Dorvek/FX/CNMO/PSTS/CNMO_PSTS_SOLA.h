#pragma once
// Synchronous overlap-add time stretcher: takes a fixed number of input samples per call
// and returns a fixed number of output samples, cutting the input into grains, each
// lengthened by repeating its end or shortened by cutting into it, at splice points
// chosen by correlation. SOLA is the mono stretcher; SOLA2 chooses its splice points once
// for both channels (on their sum) so a stereo image stays intact.
//
// Set-up (allocates): SampleRate, GrainFrequency, QualityReduction once, then
// OutputBufferSize (again only when it changes), then InputBufferSize before each block.
// The stream starts with silence until the first grains are done, and one block longer:
// grains arrive every G / I calls, which is rarely a whole number, so without that block of
// headroom the queue runs dry for part of a block whenever a grain comes one call late.

#include "Dorvek/TK/TK_FIFO.h"

#include <cstddef>
#include <vector>

namespace Vorn::Dorvek::FX::CNMO::PSTS {

template <int Channels>
class SOLAChannels {
public:
    // The largest stretch one grain is sized for: time 0.5 with pitch 2.0 is a stretch of 4,
    // and the player's continuity correction of up to 15 frames adds to it at small blocks.
    // A grain asked for more is stretched this far and the rest is made up by later grains.
    static constexpr int kMaxStretch = 8;

    SOLAChannels();

    void SampleRate(float fs);
    void GrainFrequency(float hz);
    void QualityReduction(unsigned q) noexcept { quality_ = q < 31u ? q : 31u; }
    void OutputBufferSize(unsigned n);
    void InputBufferSize(unsigned n) noexcept { inSize_ = n; }
    void Process(const float* const* in, float* const* out) noexcept;

    int GrainLength() const noexcept { return grain_; }
    unsigned InputSize() const noexcept { return inSize_; }
    unsigned OutputSize() const noexcept { return outSize_; }
    // Stretched samples waiting to be output.
    int QueuedOutput() const noexcept { return outQueue_[0].DataReady(); }

private:
    void AdaptGrainLength();
    void ProcessGrain() noexcept;
    void StretchGrain(int target) noexcept;
    void ShrinkGrain(int target) noexcept;
    void Emit(int length) noexcept;
    float Correlate(const float* a, const float* b, int length) const noexcept;
    const float* SearchSignal() noexcept; // the grain the splice search looks at

    TK::FIFO inQueue_[std::size_t{Channels}];
    TK::FIFO outQueue_[std::size_t{Channels}];
    unsigned inSize_ = 0;
    unsigned outSize_ = 0;
    float sampleRate_ = 44100.0f;
    float grainFrequency_ = 30.0f;
    int grain_ = 1470;
    unsigned quality_ = 0;
    std::vector<float> window_;
    std::vector<float> splice_[std::size_t{Channels}];
    std::vector<float> grainData_[std::size_t{Channels}];
    std::vector<float> assembly_[std::size_t{Channels}];
    std::vector<float> sum_;
    int carry_ = 0;
    // The fraction of a sample each grain's ideal length leaves over, carried on so the
    // long-run output is exactly O per I input samples.
    long long idealRemainder_ = 0;
    bool primed_ = false;
};

using SOLA = SOLAChannels<1>;
using SOLA2 = SOLAChannels<2>;

} // namespace Vorn::Dorvek::FX::CNMO::PSTS

#pragma once
// Tempo and pitch of a song, changed independently block by block for the song player.
// Each call takes exactly the input block size and returns the output block size; their
// ratio sets the tempo. The pitch ratio resamples the input first (changing pitch and
// length), and the stretcher restores the length. Mono runs one channel, Stereo two with
// shared splice points.
//
// Set-up (allocates): SampleRate, GrainFrequency, QualityReduction, then OutputBufferSize
// (again only when it changes). Before each block: InputBufferSize and PitchRatio.

#include "Dorvek/FX/CNMO/PSTS/CNMO_PSTS_Resampler.h"
#include "Dorvek/FX/CNMO/PSTS/CNMO_PSTS_SOLA.h"

#include <cstddef>
#include <vector>

namespace Vorn::Dorvek::FX::CNMO::PSTS {

template <int Channels>
class Unit {
public:
    // Pitch ratios the player allows (0.5 … 2.0) and its continuity correction of up to
    // 15 frames bound the resampled block; the resample buffer holds that worst case.
    static constexpr float kMinPitchRatio = 0.5f;
    static constexpr int kContinuityFrames = 15;

    void SampleRate(float fs) { stretcher_.SampleRate(fs); }
    void GrainFrequency(float hz) { stretcher_.GrainFrequency(hz); }
    void QualityReduction(unsigned q) noexcept { stretcher_.QualityReduction(q); }
    void OutputBufferSize(unsigned n);
    void InputBufferSize(unsigned n) noexcept;
    void PitchRatio(float r) noexcept;
    void Process(const float* const* in, float* const* out) noexcept;

    unsigned ResampledSize() const noexcept { return resampled_; }
    int GrainLength() const noexcept { return stretcher_.GrainLength(); }
    int QueuedOutput() const noexcept { return stretcher_.QueuedOutput(); }

private:
    void UpdateResampledSize() noexcept;

    SOLAChannels<Channels> stretcher_;
    Resampler resamplers_[std::size_t{Channels}];
    float pitch_ = 1.0f;
    unsigned inSize_ = 0;
    unsigned outSize_ = 0;
    unsigned resampled_ = 0;
    std::vector<float> resampleBuffers_[std::size_t{Channels}];
};

class Mono : public Unit<1> {
public:
    void Process(const float* in, float* out) noexcept
    {
        const float* i[1] = {in};
        float* o[1] = {out};
        Unit<1>::Process(i, o);
    }
};

class Stereo : public Unit<2> {
public:
    void Process(const float** in, float** out) noexcept { Unit<2>::Process(in, out); }
};

} // namespace Vorn::Dorvek::FX::CNMO::PSTS

#pragma once
// The set-up state every model keeps, as one member the model composes: whether Initialize
// has run, the sample rate and the block limit. The model's own Initialize, SetSampleRate
// and SetMaxBufferSize record here what they were given, its designs ask Designable()
// before they compute coefficients, and its Process states what the caller promised with
// TONEWELL_CHECK_BLOCK (see below).
//
//     AmpCommon::ModelLifecycle life_;
//     void Amp::SetSampleRate(float fs) { life_.SetSampleRate(fs); if (life_.Designable()) Design(); }
//     void Amp::Process(float* io, int n) noexcept { TONEWELL_CHECK_BLOCK(life_, n); ... }

#if TONEWELL_MODEL_CHECKS
#include <cstdio>
#include <cstdlib>
#endif

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

class ModelLifecycle {
public:
    constexpr ModelLifecycle() noexcept = default;
    // A model whose designs run before the chain gives it a rate starts from this one.
    constexpr explicit ModelLifecycle(float sampleRate) noexcept : sampleRate_(sampleRate) {}

    void Initialized() noexcept { initialised_ = true; }
    void Deinitialized() noexcept { initialised_ = false; }
    void SetSampleRate(float fs) noexcept { sampleRate_ = fs; }
    void SetBlockLimit(int n) noexcept { blockLimit_ = n; }

    bool IsInitialised() const noexcept { return initialised_; }
    float SampleRate() const noexcept { return sampleRate_; }
    // The most frames one Process call may bring; 0 until SetMaxBufferSize ran.
    int BlockLimit() const noexcept { return blockLimit_; }
    // Initialised and given a rate: coefficients can be computed.
    bool Designable() const noexcept { return initialised_ && sampleRate_ > 0.0f; }

    // Whether a block of n frames keeps the render path's promise to a model: a positive
    // multiple of four frames, at most the block limit, after the model's set-up.
    bool Accepts(int n) const noexcept { return n > 0 && n % 4 == 0 && n <= blockLimit_ && Designable(); }

private:
    bool initialised_ = false;
    float sampleRate_ = 0.0f;
    int blockLimit_ = 0;
};

#if TONEWELL_MODEL_CHECKS
// Stops the program at the first block a model was not promised: the message names the
// model's source line and what it got.
[[noreturn]] inline void BlockCheckFailed(const ModelLifecycle& life, int n, const char* file, int line) noexcept
{
    std::fprintf(stderr, "%s:%d: model given a block of %d frames (limit %d, %s)\n", file, line, n, life.BlockLimit(),
                 life.Designable() ? "set up" : "not set up");
    std::abort();
}
#endif

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon

// Compiled in with the TONEWELL_MODEL_CHECKS build option (the sanitizer build), out of the
// program: every build keeps assertions, so a plain assert would stay in what ships.
#if TONEWELL_MODEL_CHECKS
#define TONEWELL_CHECK_BLOCK(life, n)                                                                                  \
    ((life).Accepts(n) ? static_cast<void>(0)                                                                          \
                       : ::Vorn::Dorvek::FX::TWMO::AmpCommon::BlockCheckFailed((life), (n), __FILE__, __LINE__))
#else
#define TONEWELL_CHECK_BLOCK(life, n) static_cast<void>(0)
#endif

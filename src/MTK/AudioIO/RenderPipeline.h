#pragma once
// The device side of every render: takes whatever block the sound card delivers (any
// length, at the card's rate) and hands the processing stage blocks that are positive
// multiples of 4 frames, at most 4,096, at 44,100 Hz. What the card gives at another rate
// is converted on the way in and back on the way out.
//
// Frames are never lost or repeated: input waits in a small stage until a multiple of four
// has gathered, output waits in a ring until the card asks for it. A card whose blocks are
// multiples of four at 44,100 Hz passes with no added latency; other block lengths cost 3
// frames, a rate conversion the converters' delay plus a few frames of slack. While nothing
// waits on either side, such a block goes straight from the card to the stage and back.
//
// Prepare allocates (call it with audio stopped); Render allocates and locks nothing.

#include <atomic>
#include <cstdint>
#include <vector>

#include "MTK/AudioIO/SampleRateConverter.h"

class RenderPipeline {
public:
    static constexpr int kInternalRate = 44100;
    static constexpr int kMaxBlockFrames = 4096;

    // The processing stage: hardware channels 1 and 2 in (never null; silence when the card
    // has fewer channels), left and right out, frames a multiple of 4 in [4, 4096].
    class Stage {
    public:
        virtual ~Stage() = default;
        virtual void ProcessBlock(const float* hw1, const float* hw2, float* outL, float* outR,
                                  int frames) noexcept = 0;
    };

    RenderPipeline();

    // Sets the card's rate and its usual block length. False when the rate cannot be
    // converted (the pipeline then passes silence).
    bool Prepare(int deviceRate, int deviceBlockFrames);

    // One card callback: up to two input and two output channels are used; a missing or
    // null input channel reads as silence, further output channels are cleared.
    void Render(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int frames,
                Stage& stage) noexcept;

    bool IsConverting() const noexcept { return converting_; }
    int DeviceRate() const noexcept { return deviceRate_; }
    // Latency added on the way in and on the way out, in 44,100 Hz frames.
    int InputLatencyFrames() const noexcept;
    int OutputLatencyFrames() const noexcept;
    // Frames of output the card asked for that were not ready (filled with silence).
    uint64_t ShortfallFrames() const noexcept { return shortfall_.load(std::memory_order_relaxed); }

private:
    bool CanRenderInPlace(const float* hw1, const float* hw2, float* const* out, int numOut, int frames) const noexcept;
    void RenderInPlace(const float* hw1, const float* hw2, float* const* out, int numOut, int frames,
                       Stage& stage) noexcept;
    void PushInput(const float* hw1, const float* hw2, int frames, Stage& stage, float* const* out, int numOut,
                   int total) noexcept;
    void PushConverted(const float* hw1, const float* hw2, int frames, Stage& stage, float* const* out, int numOut,
                       int total) noexcept;
    void ProcessStaged(Stage& stage) noexcept;
    void Drain(float* const* out, int numOut, int total) noexcept;
    void RingWrite(const float* left, const float* right, int frames) noexcept;
    int RingLevel() const noexcept { return ringLevel_; }

    int deviceRate_ = kInternalRate;
    bool converting_ = false;
    bool ready_ = true;
    int primeFrames_ = 0;

    // Input waiting to make up a multiple of four (planar, hardware channels 1 and 2).
    std::vector<float> stage1_, stage2_;
    int staged_ = 0;
    // Output of the stage for one block.
    std::vector<float> blockL_, blockR_;
    // Rendered output waiting for the card, interleaved stereo.
    std::vector<float> ring_;
    int ringCapacity_ = 0;
    int ringRead_ = 0;
    int ringLevel_ = 0;
    int written_ = 0; // output frames already given to the card in this callback

    SampleRateConverter in_, out_;
    std::vector<float> convIn_, convOut_; // interleaved scratch for the converters
    std::atomic<uint64_t> shortfall_{0};
};

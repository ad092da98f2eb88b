#pragma once
// Streaming sample-rate conversion between two fixed rates, for the live device (a sound
// card or JACK server that does not run at 44,100 Hz) and for reading files recorded at
// other rates. Set-up allocates; Process never does, so it may run on the render thread.
//
// The converter is primed with a filter's length of silence, so from the first call on it
// gives as many output frames as the rate ratio says (no start-up shortfall); the price is a
// fixed delay of DelayFrames() input frames, which callers add to their reported latency.

#include <memory>

class Resampler;
class VResampler;

class SampleRateConverter {
public:
    SampleRateConverter();
    ~SampleRateConverter();
    SampleRateConverter(const SampleRateConverter&) = delete;
    SampleRateConverter& operator=(const SampleRateConverter&) = delete;

    // False when the rates are not positive or the channel count is not 1 or 2.
    bool Setup(int inputRate, int outputRate, int channels);
    // Back to the primed state of Setup (discards everything buffered).
    void Reset();
    bool IsSetUp() const noexcept { return channels_ > 0; }

    // Converts interleaved frames: consumes up to inputFrames from input (nullptr = silence)
    // and writes up to outputFrames into output; stops when either runs out. Returns the
    // frames consumed and produced through the two references.
    void Process(const float* input, int inputFrames, float* output, int outputFrames, int& consumed,
                 int& produced) noexcept;

    // Signal delay of the conversion, in input frames.
    int DelayFrames() const noexcept { return delayFrames_; }
    int InputRate() const noexcept { return inputRate_; }
    int OutputRate() const noexcept { return outputRate_; }

private:
    void Prime() noexcept;

    std::unique_ptr<Resampler> fixed_;     // exact rational ratios (all common rates)
    std::unique_ptr<VResampler> variable_; // any other ratio
    int channels_ = 0;
    int inputRate_ = 0;
    int outputRate_ = 0;
    int delayFrames_ = 0;
};

/*
 * Converts interleaved mono or stereo between two rates with zita-resampler. Setup chooses the
 * fixed-ratio resampler if it accepts the rates and the variable one otherwise, so at most one of
 * fixed_ and variable_ is set, and the other methods branch on that. Setup allocates and has to
 * succeed before Process moves any frames.
 */
#include "MTK/AudioIO/SampleRateConverter.h"

#include <zita-resampler/resampler.h>
#include <zita-resampler/vresampler.h>

namespace {
// Half-length of the interpolation filter: 32 keeps the pass band flat to about 0.9 of
// the lower Nyquist frequency with a delay well under a millisecond.
constexpr unsigned kFilterHalfLength = 32;

// The library counts both fields down as it works, so the differences give the progress: 512
// frames in with 400 left means 112 consumed.
template <class R>
void Run(R& r, const float* input, int inputFrames, float* output, int outputFrames, int& consumed,
         int& produced) noexcept
{
    r.inp_count = static_cast<unsigned>(inputFrames);
    r.inp_data = const_cast<float*>(input);
    r.out_count = static_cast<unsigned>(outputFrames);
    r.out_data = output;
    r.process();
    consumed = inputFrames - static_cast<int>(r.inp_count);
    produced = outputFrames - static_cast<int>(r.out_count);
}
} // namespace

// Defined where Resampler and VResampler are complete types, which their owning pointers need in
// order to delete them.
SampleRateConverter::SampleRateConverter() = default;
SampleRateConverter::~SampleRateConverter() = default;

bool SampleRateConverter::Setup(int inputRate, int outputRate, int channels)
{
    // Cleared first, so a Setup that fails leaves nothing usable from an earlier one.
    fixed_.reset();
    variable_.reset();
    channels_ = 0;
    if (inputRate <= 0 || outputRate <= 0 || channels < 1 || channels > 2)
        return false;
    auto fixed = std::make_unique<Resampler>();
    // This resampler needs a ratio that reduces to small enough terms, as 48,000 to 44,100 does
    // with 147/160; it refuses others with a non-zero result.
    if (fixed->setup(static_cast<unsigned>(inputRate), static_cast<unsigned>(outputRate),
                     static_cast<unsigned>(channels), kFilterHalfLength) == 0) {
        fixed_ = std::move(fixed);
        // Half the filter's length, in input frames: a length of 64 gives 31.
        delayFrames_ = fixed_->inpsize() / 2 - 1;
    } else {
        auto variable = std::make_unique<VResampler>();
        if (variable->setup(static_cast<double>(outputRate) / inputRate, static_cast<unsigned>(channels),
                            kFilterHalfLength) != 0)
            return false;
        variable_ = std::move(variable);
        delayFrames_ = variable_->inpsize() / 2 - 1;
    }
    channels_ = channels;
    inputRate_ = inputRate;
    outputRate_ = outputRate;
    Prime();
    return true;
}

void SampleRateConverter::Reset()
{
    if (!IsSetUp())
        return;
    if (fixed_)
        fixed_->reset();
    else
        variable_->reset();
    // Resetting also wipes the priming done in Setup, so it is repeated.
    Prime();
}

void SampleRateConverter::Prime() noexcept
{
    // A filter's length of silence, whose output is dropped: afterwards every input frame
    // yields its share of output at once.
    const int size = fixed_ ? fixed_->inpsize() : variable_->inpsize();
    int consumed = 0, produced = 0;
    // A null input pointer stands for silence and a null output pointer discards the result. Room
    // for 1,048,576 output frames lets the input run out first.
    if (fixed_)
        Run(*fixed_, nullptr, size - 1, nullptr, 1 << 20, consumed, produced);
    else
        Run(*variable_, nullptr, size - 1, nullptr, 1 << 20, consumed, produced);
}

void SampleRateConverter::Process(const float* input, int inputFrames, float* output, int outputFrames, int& consumed,
                                  int& produced) noexcept
{
    consumed = produced = 0;
    // Negative counts would turn into huge unsigned ones in Run. Both results stay 0 here, which
    // callers can take as no progress.
    if (!IsSetUp() || inputFrames < 0 || outputFrames < 0)
        return;
    if (fixed_)
        Run(*fixed_, input, inputFrames, output, outputFrames, consumed, produced);
    else
        Run(*variable_, input, inputFrames, output, outputFrames, consumed, produced);
}

#pragma once
// A waveshaper run at twice the sample rate with first-order antiderivative anti-aliasing,
// so that the harmonics it makes above the original Nyquist frequency are filtered away
// instead of folding back into the audible band: the block is raised to twice the rate by
// a half-band, shaped there, and brought back down by the same half-band. Each high-rate
// sample is the shape's mean over the step from the previous input to this one rather than
// its value at this one: that smooths the corners that make the highest harmonics, and so
// takes most of what would still fold at twice the rate. The shapes are piecewise linear
// (table curves, clips and their compositions), whose means are exact (PiecewiseLinearMean);
// a shape that gives its means a run at a time (Means) is asked for a chunk's at once.
// Only the shaper runs at the high rate; the filters around it keep their own designs.
// Switched off, the shape runs on the samples as they are, exactly as without this class.
//
// A bounded shape (a clip, a curve flat beyond its ends) holds its bounds at the high rate,
// but a band-limited clipped wave rings past the clip level on every sharp edge (by over
// half the clip level for a tone of a few kilohertz driven hard, and never by more than
// RingGain allows). Clamping the decimated result back to the bounds would cut those peaks
// at the base rate and fold most of what the oversampling removed straight back into the
// audible band (a 4 kHz tone through a hard-driven power stage: -30 dB of fold-back with
// the clamp, -57 dB without), so nothing does.
//
// The half-band (44.1 to 88.2 kHz) has three sections, a transition band from 19 to
// 25.1 kHz and 45 dB of rejection above it; what the shaper makes between 22 and 66 kHz is
// removed by it before the rate halves. Together with the half high-rate sample the mean
// lags and the sample the three taps that restore the mean's treble lag (see TrebleTaps), it
// delays the pass band by kDelaySamples at 44.1 kHz, which is what each oversampled shaper
// adds to a model's latency.

#include "Dorvek/TK/Filter/TK_HalfBand.h"
#include "Dorvek/TK/TK_PiecewiseLinearMean.h"

#include <algorithm>
#include <concepts>
#include <cstddef>

namespace Vorn::Dorvek::TK {

// A shape for the oversampled shaper: its value, and its mean over an interval.
template <class Shape>
concept AveragingShape = requires(const Shape& shape, float a, float b)
{
    {
        shape(a)
        } -> std::convertible_to<float>;
    {
        shape.Mean(a, b)
        } -> std::convertible_to<float>;
};

class OversampledShaper {
public:
    // The half-bands' transition band. The narrow one keeps the treble up to 19 kHz, as a
    // chain of shapers needs (each passes on what the last one left). The wide one, 17.6 to
    // 26.5 kHz, rejects more of what a shape makes between 26.5 and 62 kHz, for a lone hard
    // clip, whose harmonics fall off the slowest, ahead of a tone control that takes the top
    // octave anyway.
    enum class Transition { kNarrow, kWide };

    // The added delay at low frequencies, in samples of the original rate (measured by the
    // toolkit's tests).
    static constexpr float kDelaySamples = 1.91f;
    static constexpr float kWideDelaySamples = 2.04f;

    explicit OversampledShaper(Transition transition = Transition::kNarrow) noexcept;

    // Switching either way, and Reset, start the filters from silence: the way up from a
    // silent input, the way down from what the shape makes of it (a biased shape does not
    // thump at the start).
    void Enable(bool on) noexcept
    {
        if (on != enabled_) {
            enabled_ = on;
            Reset();
        }
    }
    bool Enabled() const noexcept { return enabled_; }
    void Reset() noexcept
    {
        up_.Reset();
        previous_ = 0.0f;
        settled_ = false;
    }

    // io[i] = shape(io[i]) for every sample, at the high rate when enabled: up, the shape's
    // means, down.
    template <AveragingShape Shape>
    void Process(float* io, int n, const Shape& shape) noexcept
    {
        if (!enabled_) {
            for (int i = 0; i < n; ++i)
                io[i] = shape(io[i]);
            return;
        }
        if (!settled_) {
            const float rest = shape(0.0f);
            taps_ = TrebleTaps{rest, rest};
            down_.Settle(rest);
            settled_ = true;
        }
        // In chunks, one stage at a time over each: the filters' recursions then run side by
        // side instead of each sample waiting for the whole chain.
        float high[2 * kChunk];
        float means[2 + 2 * kChunk]; // the last two means of the chunk before, then this one's
        for (int start = 0; start < n; start += kChunk) {
            const int m = std::min(kChunk, n - start);
            float* x = io + start;
            up_.UpsampleBlock(x, high, m);
            means[0] = taps_.mean2;
            means[1] = taps_.mean1;
            float* mean = means + 2;
            if constexpr (GivesRunsOfMeans<Shape>) {
                shape.Means(previous_, high, mean, 2 * m);
            } else {
                float previous = previous_;
                for (int i = 0; i < 2 * m; ++i) {
                    mean[i] = shape.Mean(previous, high[i]);
                    previous = high[i];
                }
                previous_ = previous;
            }
            for (int i = 0; i < 2 * m; ++i)
                high[i] = TrebleTaps::Of(means[i + 2], means[i + 1], means[i]);
            taps_ = TrebleTaps{means[2 * m + 1], means[2 * m]};
            down_.DownsampleBlock(high, x, m);
        }
    }

    // The most the way down can carry a bounded shape past its bounds: the output stays
    // within RingGain() times the bounds' half-width either side of their middle (the sum of
    // the magnitudes of its impulse response, the three taps included), whichever the
    // transition band.
    static float RingGain() noexcept;

private:
    // The mean over a step is, for the linear part of a shape, the average of two
    // neighbouring samples, which loses 0.6 dB at 10 kHz and 2.4 dB at 20 kHz in every shaper
    // of a chain. Three taps at the high rate, 1 + 2·kSide in the middle, take that back to
    // 0.03 dB at 10 kHz and 0.7 dB at 20 kHz.
    struct TrebleTaps {
        static constexpr float kSide = 0.13f;
        static constexpr float kLift = 1.0f + 2.0f * kSide;
        float mean1 = 0.0f; // the last two means
        float mean2 = 0.0f;
        // The output for the middle of three means in a row.
        static float Of(float newest, float middle, float oldest) noexcept
        {
            return kLift * middle - kSide * (newest + oldest);
        }
        float Next(float mean) noexcept
        {
            const float out = Of(mean, mean1, mean2);
            mean2 = mean1;
            mean1 = mean;
            return out;
        }
    };

    static constexpr int kChunk = 32;
    using HalfBand = Filter::HalfBand<3>;

    bool enabled_ = false;
    bool settled_ = false;  // the way down holds what the shape makes of silence
    float previous_ = 0.0f; // the last high-rate input, where the next mean starts
    TrebleTaps taps_;
    HalfBand up_;
    HalfBand down_;
};

// A model's waveshapers, switched and cleared together.
template <std::size_t N>
class OversampledShapers {
public:
    explicit OversampledShapers(OversampledShaper::Transition transition = OversampledShaper::Transition::kNarrow)
    {
        for (OversampledShaper& s : shapers_)
            s = OversampledShaper(transition);
    }
    OversampledShaper& operator[](std::size_t i) noexcept { return shapers_[i]; }
    void Enable(bool on) noexcept
    {
        for (OversampledShaper& s : shapers_)
            s.Enable(on);
    }
    void Reset() noexcept
    {
        for (OversampledShaper& s : shapers_)
            s.Reset();
    }

private:
    OversampledShaper shapers_[N];
};

} // namespace Vorn::Dorvek::TK

#pragma once
// A waveshaper run at two, four or eight times the sample rate with first-order antiderivative
// anti-aliasing, so that the harmonics it makes above the original Nyquist frequency are
// filtered away instead of folding back into the audible band: the block is raised to the
// high rate by half-bands, shaped there, and brought back down by the same half-bands. Each
// high-rate sample is the shape's mean over the step from the previous input to this one
// rather than its value at this one: that smooths the corners that make the highest
// harmonics, and so takes most of what would still fold at the high rate. The shapes are
// piecewise linear (table curves, clips and their compositions), whose means are exact
// (PiecewiseLinearMean); a shape that gives its means a run at a time (Means) is asked for a
// chunk's at once. Only the shaper runs at the high rate; the filters around it keep their
// own designs. Switched off, the shape runs on the samples as they are, exactly as without
// this class.
//
// A bounded shape (a clip, a curve flat beyond its ends) holds its bounds at the high rate,
// but a band-limited clipped wave rings past the clip level on every sharp edge (by over
// half the clip level for a tone of a few kilohertz driven hard, and never by more than
// RingGain allows). Clamping the decimated result back to the bounds would cut those peaks
// at the base rate and fold most of what the oversampling removed straight back into the
// audible band (a 4 kHz tone through a hard-driven power stage: -30 dB of fold-back with
// the clamp, -57 dB without), so nothing does.
//
// The half-band between 44.1 and 88.2 kHz has three sections, a transition band from 19 to
// 25.1 kHz and 45 dB of rejection above it; what the shaper makes between 22 and 66 kHz is
// removed by it before the rate halves. Each model picks per shaper (Oversampling below)
// what its stage needs: a hard-driven stage in a chain also wants the deep half-band or
// four times the rate, or both, and a stage driven flat out after another eight times the
// rate with the deeper half-band, at a little more delay and time each. Together with the half
// high-rate sample the mean lags and the taps that restore the mean's treble (see
// TrebleTaps), each setting delays the pass band by DelaySamples() at 44.1 kHz, which is
// what each oversampled shaper adds to a model's latency.

#include "Dorvek/TK/Filter/TK_HalfBand.h"
#include "Dorvek/TK/TK_AntiAliasingLevel.h"
#include "Dorvek/TK/TK_PiecewiseLinearMean.h"

#include <algorithm>
#include <cstring>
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
    // The high rate. Four times the base rate takes a second pair of half-bands (three
    // sections, 33 to 55 kHz at 176.4 kHz) inside the first; what the mean leaves of the
    // harmonics above the high rate's Nyquist frequency then folds far above the audible
    // band instead of into it (a 6 kHz tone's 15th harmonic, 90 kHz, folds to 1.8 kHz at
    // twice the rate). It matters most in the hard-driven stages of a chain, whose fold-back
    // every later stage distorts again. Eight times the rate takes a third pair (44 to 132
    // kHz at 352.8 kHz) inside the second, for a stage driven so far past its knee that its
    // output is a square wave with edges far shorter than a sample: there the harmonics next
    // to four times the base rate (a 6 kHz tone's 29th and 30th, 174 and 180 kHz; a 4 kHz
    // tone's 44th and 45th) still fold into the audible band at four times the rate, 2.4 and
    // 3.6 kHz, and only lie below the high rate's Nyquist frequency at eight times it.
    enum class Rate { kTwice, kFourTimes, kEightTimes };
    // The narrow half-band's steepness. Deep has four sections and a transition band of
    // 20 to 24 kHz, 52 dB down above it: the images of a previous stage's harmonics near
    // 20 kHz (a 4 kHz tone's fifth, imaged to 24.1 kHz, 24 dB down with three sections)
    // reach a hard-driven shaper 58 dB down instead, so it no longer mixes them with the
    // note into a growl a hundred hertz above the bottom of the band; and what the shape
    // makes near 44 kHz, which folds to those frequencies too, is taken 6 dB further down.
    // The wide transition keeps its band and gains a section. Deeper has five sections in the
    // same band, 62 dB down, for a chain of stages each driven far past its knee at eight
    // times the rate: each turns what the images let through into sidebands a hundred hertz
    // either side of the harmonics (of a 4 kHz tone, 7.9 and 8.1, 15.9 and 16.1 kHz), and the
    // next one hears them as a hundred-hertz sway of the wave's asymmetry, which it plays as
    // a growl of its own (three hard clips in a row: 57 dB under the note with four sections,
    // 72 dB with five).
    enum class Rejection { kUsual, kDeep, kDeeper };

    // The added delay at low frequencies, in samples of the original rate (measured by the
    // toolkit's tests): what each oversampled shaper adds to a model's latency.
    float DelaySamples(AntiAliasingLevel level = AntiAliasingLevel::kAsSet) const noexcept
    {
        if (level == AntiAliasingLevel::kOff)
            return 0.0f;
        // The way up and down at twice the rate, then what each further doubling adds.
        const float usual = wide_ ? 1.42f : 1.29f;
        if (level == AntiAliasingLevel::kLight)
            return usual;
        const float outer = rejection_ == Rejection::kDeeper ? (wide_ ? 2.44f : 2.0f)
                            : rejection_ == Rejection::kDeep ? (wide_ ? 1.89f : 1.57f)
                                                             : usual;
        return outer + (factor_ == 8 ? 1.14f : (factor_ == 4 ? 0.93f : 0.0f));
    }

    struct Setting {
        Transition transition = Transition::kNarrow;
        Rate rate = Rate::kTwice;
        Rejection rejection = Rejection::kUsual;
    };

    OversampledShaper() noexcept : OversampledShaper(Setting{}) {}
    explicit OversampledShaper(Setting setting) noexcept;

    // Switching either way, and Reset, start the filters from silence: the way up from a
    // silent input, the way down from what the shape makes of it (a biased shape does not
    // thump at the start).
    void Enable(bool on) noexcept { Enable(on ? AntiAliasingLevel::kAsSet : AntiAliasingLevel::kOff); }
    void Enable(AntiAliasingLevel level) noexcept
    {
        const bool on = level != AntiAliasingLevel::kOff;
        const bool light = level == AntiAliasingLevel::kLight;
        if (on != enabled_ || light != light_) {
            enabled_ = on;
            light_ = light;
            Reset();
        }
    }
    bool Enabled() const noexcept { return enabled_; }
    void Reset() noexcept
    {
        up_.Reset();
        deepUp_.Reset();
        deeperUp_.Reset();
        innerUp_.Reset();
        topUp_.Reset();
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
            deepDown_.Settle(rest);
            deeperDown_.Settle(rest);
            innerDown_.Settle(rest);
            topDown_.Settle(rest);
            settled_ = true;
        }
        if (Rejecting(Rejection::kDeeper))
            Run(deeperUp_, deeperDown_, io, n, shape);
        else if (Rejecting(Rejection::kDeep))
            Run(deepUp_, deepDown_, io, n, shape);
        else
            Run(up_, down_, io, n, shape);
    }

    // The most the way down can carry a bounded shape past its bounds: the output stays
    // within RingGain() times the bounds' half-width either side of their middle (the sum of
    // the magnitudes of its impulse response, the three taps included); RingGain() is the
    // most of any setting.
    float RingGainAsSet() const noexcept;
    static float RingGain() noexcept;

private:
    // In chunks, one stage at a time over each: the filters' recursions then run side by
    // side instead of each sample waiting for the whole chain.
    template <class Outer, AveragingShape Shape>
    void Run(Outer& up, Outer& down, float* io, int n, const Shape& shape) noexcept
    {
        const int factor = Factor();
        float middle[2 * kChunk];  // at twice the rate, on the way to four times it
        float quarter[4 * kChunk]; // at four times the rate, on the way to eight times it
        float high[8 * kChunk];
        float means[2 + 8 * kChunk]; // the last two means of the chunk before, then this one's
        for (int start = 0; start < n; start += kChunk) {
            const int m = std::min(kChunk, n - start);
            const int h = factor * m;
            float* x = io + start;
            if (factor == 2) {
                up.UpsampleBlock(x, high, m);
            } else {
                up.UpsampleBlock(x, middle, m);
                if (factor == 4) {
                    innerUp_.UpsampleBlock(middle, high, 2 * m);
                } else {
                    innerUp_.UpsampleBlock(middle, quarter, 2 * m);
                    topUp_.UpsampleBlock(quarter, high, 4 * m);
                }
            }
            means[0] = taps_.mean2;
            means[1] = taps_.mean1;
            float* mean = means + 2;
            if constexpr (GivesRunsOfMeans<Shape>) {
                shape.Means(previous_, high, mean, h);
            } else {
                float previous = previous_;
                for (int i = 0; i < h; ++i) {
                    mean[i] = shape.Mean(previous, high[i]);
                    previous = high[i];
                }
                previous_ = previous;
            }
            if (factor > 2)
                TrebleTaps::Run<true>(means, high, h);
            else
                TrebleTaps::Run<false>(means, high, h);
            taps_ = TrebleTaps{means[h + 1], means[h]};
            if (factor == 2) {
                down.DownsampleBlock(high, x, m);
            } else {
                if (factor == 4) {
                    innerDown_.DownsampleBlock(high, middle, 2 * m);
                } else {
                    topDown_.DownsampleBlock(high, quarter, 4 * m);
                    innerDown_.DownsampleBlock(quarter, middle, 2 * m);
                }
                down.DownsampleBlock(middle, x, m);
            }
        }
    }

    // The mean over a step is, for the linear part of a shape, the average of two
    // neighbouring samples, which loses 0.6 dB at 10 kHz and 2.4 dB at 20 kHz in every shaper
    // of a chain at twice the rate. Three taps at the high rate take that back to 0.03 dB at
    // 10 kHz and 0.7 dB at 20 kHz (the loss and the lift both scale with the square of the
    // frequency over the high rate, so the same taps fit every rate): the lift -s, 1 + 2s, -s (s = 0.13), centred on the middle
    // tap, or the same magnitude from its minimum-phase twin (its zero outside the unit
    // circle moved inside), which leads by 0.23 high-rate samples at low frequencies instead
    // of lagging by one. At twice the rate the lead takes 0.6 of a base-rate sample off each
    // shaper; at four times the rate, where the centred lift lags by only a quarter of one,
    // the centred taps stay, since a chain of such stages folds less back with them (e650's
    // nine stages: -46 dB against -37 dB at 4 kHz); at eight times the rate too.
    struct TrebleTaps {
        static constexpr float kSide = 0.13f;
        static constexpr float kZero = 0.104296f; // the lift's zero, inside the unit circle
        static constexpr float kScale = 1.0f / ((1.0f - kZero) * (1.0f - kZero)); // unity at DC
        float mean1 = 0.0f;                                                       // the last two means
        float mean2 = 0.0f;
        // The output for the middle of three means in a row, and for the newest; written as
        // that mean plus differences, so a steady input (a biased shape's rest) comes out
        // exactly, and silence stays silence once a model takes its bias back out.
        // T is a float or four of them, each lane the same arithmetic.
        template <class T>
        static T Centred(T newest, T middle, T oldest) noexcept
        {
            return middle + kSide * ((middle - newest) + (middle - oldest));
        }
        template <class T>
        static T Leading(T newest, T middle, T oldest) noexcept
        {
            return newest + (kScale - 1.0f) * (newest - middle) - kScale * kZero * kZero * (middle - oldest);
        }
        template <bool IsCentred, class T>
        static T Tap(T newest, T middle, T oldest) noexcept
        {
            return IsCentred ? Centred(newest, middle, oldest) : Leading(newest, middle, oldest);
        }
        // out[i] from means[i + 2], means[i + 1] and means[i], four at a time: the same bits
        // as one at a time, at a quarter of the instructions.
        template <bool IsCentred>
        static void Run(const float* means, float* out, int n) noexcept
        {
            using Four = float __attribute__((vector_size(16)));
            int i = 0;
            for (; i + 4 <= n; i += 4) {
                Four newest, middle, oldest;
                std::memcpy(&newest, means + i + 2, sizeof(Four));
                std::memcpy(&middle, means + i + 1, sizeof(Four));
                std::memcpy(&oldest, means + i, sizeof(Four));
                const Four tapped = Tap<IsCentred>(newest, middle, oldest);
                std::memcpy(out + i, &tapped, sizeof(Four));
            }
            for (; i < n; ++i)
                out[i] = Tap<IsCentred>(means[i + 2], means[i + 1], means[i]);
        }
        float Next(float mean, bool centred) noexcept
        {
            const float out = centred ? Centred(mean, mean1, mean2) : Leading(mean, mean1, mean2);
            mean2 = mean1;
            mean1 = mean;
            return out;
        }
    };

    int Factor() const noexcept { return light_ ? 2 : factor_; }
    bool Rejecting(Rejection rejection) const noexcept { return rejection_ == rejection && !light_; }

    static constexpr int kChunk = 32;
    using HalfBand = Filter::HalfBand<3>;
    using DeepHalfBand = Filter::HalfBand<4>;
    using DeeperHalfBand = Filter::HalfBand<5>;
    using TopHalfBand = Filter::HalfBand<3>;

    bool enabled_ = false;
    bool wide_ = false;
    int factor_ = 2; // the high rate over the base rate, as set
    Rejection rejection_ = Rejection::kUsual;
    bool light_ = false;    // stepped down to twice the rate with the usual half-band
    bool settled_ = false;  // the way down holds what the shape makes of silence
    float previous_ = 0.0f; // the last high-rate input, where the next mean starts
    TrebleTaps taps_;
    HalfBand up_;
    HalfBand down_;
    DeepHalfBand deepUp_; // in their place when the rejection is deep
    DeepHalfBand deepDown_;
    DeeperHalfBand deeperUp_; // or deeper
    DeeperHalfBand deeperDown_;
    HalfBand innerUp_; // between twice and four times the rate, when the rate is four times
    HalfBand innerDown_;
    TopHalfBand topUp_; // between four and eight times the rate, when the rate is eight times
    TopHalfBand topDown_;
};

// The settings a model picks from for each of its shapers.
namespace Oversampling {
using Setting = OversampledShaper::Setting;
inline constexpr Setting kTwice{};
inline constexpr Setting kTwiceWide{OversampledShaper::Transition::kWide};
inline constexpr Setting kTwiceDeep{OversampledShaper::Transition::kNarrow, OversampledShaper::Rate::kTwice,
                                    OversampledShaper::Rejection::kDeep};
inline constexpr Setting kFourTimes{OversampledShaper::Transition::kNarrow, OversampledShaper::Rate::kFourTimes};
inline constexpr Setting kFourTimesWide{OversampledShaper::Transition::kWide, OversampledShaper::Rate::kFourTimes};
inline constexpr Setting kFourTimesDeep{OversampledShaper::Transition::kNarrow, OversampledShaper::Rate::kFourTimes,
                                        OversampledShaper::Rejection::kDeep};
inline constexpr Setting kFourTimesDeeper{OversampledShaper::Transition::kNarrow, OversampledShaper::Rate::kFourTimes,
                                          OversampledShaper::Rejection::kDeeper};
inline constexpr Setting kEightTimesDeeper{OversampledShaper::Transition::kNarrow, OversampledShaper::Rate::kEightTimes,
                                           OversampledShaper::Rejection::kDeeper};
} // namespace Oversampling

// A model's waveshapers, switched and cleared together: all set alike, or one setting each
// in the order the model runs them.
template <std::size_t N>
class OversampledShapers {
public:
    explicit OversampledShapers(OversampledShaper::Setting each = {}) noexcept
    {
        for (OversampledShaper& s : shapers_)
            s = OversampledShaper(each);
    }
    template <std::same_as<OversampledShaper::Setting>... Each>
    requires(sizeof...(Each) == N && N > 1) explicit OversampledShapers(const Each&... each) noexcept
        : shapers_{OversampledShaper(each)...}
    {
    }
    OversampledShaper& operator[](std::size_t i) noexcept { return shapers_[i]; }
    const OversampledShaper& operator[](std::size_t i) const noexcept { return shapers_[i]; }
    void Enable(AntiAliasingLevel level) noexcept
    {
        for (OversampledShaper& s : shapers_)
            s.Enable(level);
    }
    void Enable(bool on) noexcept { Enable(on ? AntiAliasingLevel::kAsSet : AntiAliasingLevel::kOff); }
    // What the shapers add together at that level when they all run one after another; a
    // model whose modes take different ways through them tells its longest way itself.
    float DelaySamples(AntiAliasingLevel level) const noexcept
    {
        float sum = 0.0f;
        for (const OversampledShaper& s : shapers_)
            sum += s.DelaySamples(level);
        return sum;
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

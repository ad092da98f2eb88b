#pragma once
// A waveshaper run at four times the sample rate, so that the harmonics it makes above the
// original Nyquist frequency are filtered away instead of folding back into the audible
// band: the block is raised to twice and then four times the rate by two half-bands,
// shaped there, and brought back down by the same two steps. Only the shaper runs at the
// high rate; the filters around it keep their own designs. Switched off, the shape runs on
// the samples as they are, exactly as without this class.
//
// The first half-band (44.1 to 88.2 kHz) is the sharp one: three sections, a transition
// band from 19 to 25.1 kHz and 45 dB of rejection above it; what the shaper makes between
// 22 and 66 kHz is removed by it before the rate halves. The second (88.2 to 176.4 kHz)
// only has to keep apart what lies below 22 kHz and what lies above 66 kHz, so two
// sections do. Together they delay the pass band by kDelaySamples at 44.1 kHz, which is
// what each oversampled shaper adds to a model's latency.

#include "Dorvek/TK/Filter/TK_HalfBand.h"

#include <algorithm>
#include <cstddef>

namespace Vorn::Dorvek::TK {

class OversampledShaper {
public:
    static constexpr int kFactor = 4;
    // The added delay at low frequencies, in samples of the original rate (measured by the
    // toolkit's tests).
    static constexpr float kDelaySamples = 1.69f;

    OversampledShaper() noexcept;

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
        up1_.Reset();
        up2_.Reset();
        settled_ = false;
    }

    // io[i] = shape(io[i]) for every sample, at the high rate when enabled.
    template <class Shape>
    void Process(float* io, int n, Shape&& shape) noexcept
    {
        if (!enabled_) {
            for (int i = 0; i < n; ++i)
                io[i] = shape(io[i]);
            return;
        }
        if (!settled_) {
            const float rest = shape(0.0f);
            down2_.Settle(rest);
            down1_.Settle(rest);
            settled_ = true;
        }
        // In chunks, one stage at a time over each: the filters' recursions then run side by
        // side instead of each sample waiting for the whole chain.
        float mid[2 * kChunk], high[4 * kChunk];
        for (int start = 0; start < n; start += kChunk) {
            const int m = std::min(kChunk, n - start);
            float* x = io + start;
            up1_.UpsampleBlock(x, mid, m);
            up2_.UpsampleBlock(mid, high, 2 * m);
            for (int i = 0; i < 4 * m; ++i)
                high[i] = shape(high[i]);
            down2_.DownsampleBlock(high, mid, 2 * m);
            down1_.DownsampleBlock(mid, x, m);
        }
    }

    // The same, for a shaper whose output bounds a later stage: the filtered result is held
    // to [lo, hi] as the shape alone would hold it (the half-bands' ripple may overshoot).
    // NaN passes.
    template <class Shape>
    void Process(float* io, int n, Shape&& shape, float lo, float hi) noexcept
    {
        Process(io, n, shape);
        if (enabled_)
            for (int i = 0; i < n; ++i)
                io[i] = io[i] != io[i] ? io[i] : std::clamp(io[i], lo, hi);
    }

private:
    static constexpr int kChunk = 32;
    bool enabled_ = false;
    bool settled_ = false; // the way down holds what the shape makes of silence
    using First = Filter::HalfBand<3>;
    using Second = Filter::HalfBand<2>;
    First up1_;
    Second up2_;
    Second down2_;
    First down1_;
};

// A model's waveshapers, switched and cleared together.
template <std::size_t N>
class OversampledShapers {
public:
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

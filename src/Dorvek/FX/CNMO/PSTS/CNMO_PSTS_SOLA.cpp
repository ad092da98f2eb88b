/*
 * Process queues input until a whole grain is ready, turns that grain into more or fewer samples
 * in assembly_, and serves the output block from a second queue. ProcessGrain works out how long
 * the grain should become and picks a plain copy, StretchGrain or ShrinkGrain, which all end in
 * Emit. carry_ and idealRemainder_ link the length of one grain to the next. A change of sample
 * rate, grain frequency or output size goes through AdaptGrainLength, which resizes the buffers
 * and restarts the stream.
 */
#include "Dorvek/FX/CNMO/PSTS/CNMO_PSTS_SOLA.h"

#include "Platform/VectorMath/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Vorn::Dorvek::FX::CNMO::PSTS {

namespace {
void CopyN(const float* from, float* to, int n) noexcept
{
    if (n > 0)
        std::memcpy(to, from, sizeof(float) * static_cast<std::size_t>(n));
}
} // namespace

template <int C>
SOLAChannels<C>::SOLAChannels() = default;

template <int C>
void SOLAChannels<C>::SampleRate(float fs)
{
    // The negated test turns away NaN as well as zero and negative rates. An unchanged rate
    // returns early so that the running stream is not restarted.
    if (fs == sampleRate_ || !(fs > 0.0f))
        return;
    sampleRate_ = fs;
    AdaptGrainLength();
}

template <int C>
void SOLAChannels<C>::GrainFrequency(float hz)
{
    if (hz == grainFrequency_ || !(hz > 0.0f))
        return;
    grainFrequency_ = hz;
    AdaptGrainLength();
}

// Unlike the two setters above, this one rebuilds even when n is unchanged, so a needless call
// brings back the opening silence.
template <int C>
void SOLAChannels<C>::OutputBufferSize(unsigned n)
{
    outSize_ = n;
    AdaptGrainLength();
}

template <int C>
void SOLAChannels<C>::AdaptGrainLength()
{
    // 44100 Hz at a grain frequency of 30 Hz gives 1470 samples and a splice width w of 367. The
    // floor of 8 keeps w at 2 or more.
    grain_ = std::max(8, static_cast<int>(sampleRate_ / grainFrequency_));
    const int w = grain_ / 4;
    // A grain stretched by s yields at most about (1.5 s - 0.25) G samples.
    const int assembly = (3 * kMaxStretch / 2 + 2) * grain_;
    const int outCapacity = std::max(6 * grain_, assembly + 2 * static_cast<int>(outSize_) + grain_);
    window_.resize(static_cast<std::size_t>(w));
    // Half a cosine falling from 1 towards 0. Splices weight the outgoing signal by it and the
    // incoming one by its complement, so the weights sum to one.
    for (int j = 0; j < w; ++j)
        window_[static_cast<std::size_t>(j)] = static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * j / w));
    for (int c = 0; c < C; ++c) {
        inQueue_[c].Initialize(static_cast<unsigned>(grain_));
        outQueue_[c].Initialize(static_cast<unsigned>(outCapacity));
        splice_[c].assign(static_cast<std::size_t>(w), 0.0f);
        grainData_[c].assign(static_cast<std::size_t>(grain_), 0.0f);
        assembly_[c].assign(static_cast<std::size_t>(assembly), 0.0f);
    }
    if constexpr (C > 1)
        sum_.assign(static_cast<std::size_t>(grain_), 0.0f);
    carry_ = 0;
    idealRemainder_ = 0;
    primed_ = false;
}

// Unnormalised dot product over every 2^quality_-th sample. Shifting the count by the same power
// keeps the reads within length: 367 samples at quality_ 2 give 91 products, the last at index
// 360.
template <int C>
float SOLAChannels<C>::Correlate(const float* a, const float* b, int length) const noexcept
{
    const long stride = 1L << quality_;
    const unsigned long products = static_cast<unsigned long>(std::max(length, 0)) >> quality_;
    float r = 0.0f;
    Platform::vDSP_dotpr(a, stride, b, stride, &r, products);
    return r;
}

template <int C>
const float* SOLAChannels<C>::SearchSignal() noexcept
{
    if constexpr (C == 1) {
        return grainData_[0].data();
    } else {
        // The sum is not halved, since a common scale factor does not change which lag wins.
        for (int k = 0; k < grain_; ++k)
            sum_[static_cast<std::size_t>(k)] =
                grainData_[0][static_cast<std::size_t>(k)] + grainData_[1][static_cast<std::size_t>(k)];
        return sum_.data();
    }
}

template <int C>
void SOLAChannels<C>::Process(const float* const* in, float* const* out) noexcept
{
    const int inSize = static_cast<int>(inSize_), outSize = static_cast<int>(outSize_);
    // Equal sizes bypass the grains and leave the queues, carry_ and primed_ as they are.
    if (inSize == outSize) {
        for (int c = 0; c < C; ++c)
            std::memmove(out[c], in[c], sizeof(float) * static_cast<std::size_t>(std::max(inSize, 0)));
        return;
    }
    if (outQueue_[0].Capacity() == 0)
        return;
    for (int done = 0; done < inSize;) {
        // Stopping at the end of the grain lets one block finish several grains or only part of
        // one. Channel 0 stands for all, since the channels are filled and emptied by equal
        // amounts.
        const int take = std::min(inSize - done, grain_ - inQueue_[0].DataReady());
        for (int c = 0; c < C; ++c)
            inQueue_[c].Write(in[c] + done, take);
        done += take;
        if (inQueue_[0].DataReady() == grain_) {
            for (int c = 0; c < C; ++c)
                inQueue_[c].Read(grainData_[c].data(), grain_);
            ProcessGrain();
        }
    }
    if (!primed_) {
        for (int c = 0; c < C; ++c)
            std::fill(out[c], out[c] + outSize, 0.0f);
        primed_ = outQueue_[0].DataReady() >= outSize;
        return;
    }
    // On a shortfall the silence goes first, so the queued samples run unbroken into the next
    // block: with 100 of 128 ready, 28 zeros precede them.
    const int available = std::min(outSize, outQueue_[0].DataReady());
    for (int c = 0; c < C; ++c) {
        std::fill(out[c], out[c] + (outSize - available), 0.0f);
        outQueue_[c].Read(out[c] + (outSize - available), available);
    }
}

template <int C>
void SOLAChannels<C>::Emit(int length) noexcept
{
    // Never overtake the reader: what does not fit is dropped rather than overwriting.
    const int room = outQueue_[0].Capacity() - outQueue_[0].DataReady();
    for (int c = 0; c < C; ++c)
        outQueue_[c].Write(assembly_[c].data(), std::min(length, room));
}

template <int C>
void SOLAChannels<C>::ProcessGrain() noexcept
{
    const long long in = std::max(inSize_, 1u);
    // Keeping the remainder stops rounding from adding up: a grain of 1470 at 512 out per 300 in
    // gives 752640 / 300 = 2508 remainder 240, and the next one 752880 / 300 = 2509.
    const long long exact = static_cast<long long>(outSize_) * grain_ + idealRemainder_;
    const int ideal = static_cast<int>(exact / in);
    idealRemainder_ = exact % in;
    const int target = ideal - carry_ + 1;
    const bool stretching = inSize_ < outSize_;
    // When earlier grains ran so far over that this one would have to change length the other way,
    // it goes out unchanged. StretchGrain can therefore rely on target > grain_, and ShrinkGrain
    // on target < grain_.
    if ((stretching && target <= grain_) || (!stretching && target >= grain_)) {
        for (int c = 0; c < C; ++c)
            CopyN(grainData_[c].data(), assembly_[c].data(), grain_);
        Emit(grain_);
        carry_ += grain_ - ideal - 1;
        return;
    }
    if (stretching)
        StretchGrain(std::min(target, kMaxStretch * grain_));
    else
        ShrinkGrain(target);
}

template <int C>
void SOLAChannels<C>::StretchGrain(int target) noexcept
{
    const int g = grain_, w = g / 4;
    // The end of the grain is played copies times, about step samples apart, and this choice keeps
    // step to at most half a grain. With g = 1000 and target = 2000, copies is 3 and step 500.
    const int copies = std::max(2, (2 * target - 1) / g);
    const int step = (target - g) / (copies - 1);
    const float* s = SearchSignal();
    int best = 0;
    float bestR = -INFINITY;
    // Finds the earlier passage most like the last w samples. Only distances of step and above are
    // tried, so the grain tends to run over its target rather than under; on a tie the shorter
    // distance stays.
    for (int i = 0; i < w; ++i) {
        const int from = g - w - step - i;
        if (from < 0)
            break;
        const float r = Correlate(s + (g - w), s + from, w);
        if (r > bestR)
            bestR = r, best = i;
    }
    const int repeat = std::min(step + best, g - w);
    int length = 0;
    for (int c = 0; c < C; ++c) {
        const float* x = grainData_[c].data();
        float* X = splice_[c].data();
        // Fades from the end of the grain into the passage repeat samples earlier, so the sample
        // that follows the splice is x[g - repeat].
        for (int j = 0; j < w; ++j)
            X[j] = window_[static_cast<std::size_t>(j)] * x[g - w + j] +
                   (1.0f - window_[static_cast<std::size_t>(j)]) * x[g - w - repeat + j];
        float* o = assembly_[c].data();
        const int capacity = static_cast<int>(assembly_[c].size());
        int at = 0;
        auto put = [&](const float* from, int n) {
            n = std::min(n, capacity - at);
            CopyN(from, o + at, n);
            at += std::max(n, 0);
        };
        // The total is g + (copies - 1) * repeat: in the example above, a best of 10 gives 1000 +
        // 2 * 510 = 2020. The last pass ends on the grain's own final samples, which lead into the
        // next grain.
        put(x, g - w);
        put(X, w);
        for (int k = 0; k < copies - 2; ++k) {
            put(x + g - repeat, repeat - w);
            put(X, w);
        }
        put(x + g - repeat, repeat);
        length = at;
    }
    Emit(length);
    carry_ = length - target + 1;
}

template <int C>
void SOLAChannels<C>::ShrinkGrain(int target) noexcept
{
    const int g = grain_, w = g / 4;
    int length = 0;
    // Covers zero and negative targets too. The shortest result is w samples, fading the start of
    // the grain straight into its end so that both neighbours still join up.
    if (w >= target) {
        for (int c = 0; c < C; ++c) {
            const float* x = grainData_[c].data();
            for (int j = 0; j < w; ++j)
                assembly_[c][static_cast<std::size_t>(j)] =
                    window_[static_cast<std::size_t>(j)] * x[j] +
                    (1.0f - window_[static_cast<std::size_t>(j)]) * x[g - w + j];
        }
        length = w;
        Emit(length);
        carry_ = w - target;
        return;
    }
    // Both the number of lags and the length compared. The limits keep each compared span inside
    // the grain: g = 1000 and target = 600 give min(400, 250, 350) = 250, with starts from 400
    // down to 151.
    const int lags = std::min({g - target, w, target - w});
    const float* s = SearchSignal();
    int best = 0;
    float bestR = -INFINITY;
    for (int i = 0; i < lags; ++i) {
        const float r = Correlate(s, s + (g - target - i), lags);
        if (r > bestR)
            bestR = r, best = i;
    }
    const int cut = g - target - best;
    for (int c = 0; c < C; ++c) {
        const float* x = grainData_[c].data();
        float* o = assembly_[c].data();
        for (int j = 0; j < w; ++j)
            o[j] = window_[static_cast<std::size_t>(j)] * x[j] +
                   (1.0f - window_[static_cast<std::size_t>(j)]) * x[j + cut];
        CopyN(x + w + cut, o + w, g - w - cut);
    }
    length = g - cut;
    Emit(length);
    // Equals the old carry_ plus length less the ideal length. With carry_ 0 and ideal 599, target
    // is 600; a best of 10 gives length 610 and carry_ 11, which shortens the next target.
    carry_ = length - target + 1;
}

// The member definitions live in this source file, so only these two channel counts can be linked.
// SearchSignal also sums just channels 0 and 1.
template class SOLAChannels<1>;
template class SOLAChannels<2>;

} // namespace Vorn::Dorvek::FX::CNMO::PSTS

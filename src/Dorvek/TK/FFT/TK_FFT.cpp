/*
 * Runs an in-place real FFT as five stages that can pause between single operations. SetParams
 * divides the n advancement points among the stages and builds the twiddles, Reset binds the data
 * and rewinds the counters, and SetAdvancementPoint turns newly granted points into an operation
 * count for Run. The step functions keep their loop positions in members, so a stage resumes where
 * the last call left it, and every new transform needs a Reset first.
 */
#include "Dorvek/TK/FFT/TK_FFT.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Vorn::Dorvek::TK::FFT {

bool Progressive::SetParams(int n, int direction)
{
    const bool powerOfTwo = n >= 16 && (n & (n - 1)) == 0;
    if (!powerOfTwo || (direction != kForward && direction != kInverse)) {
        // With n_ at 0 Reset returns early, and the null data_ makes SetAdvancementPoint return
        // false.
        n_ = 0;
        data_ = nullptr;
        stage_ = kStages;
        return false;
    }
    n_ = n;
    direction_ = direction;
    int passes = 0;
    for (int span = 2; span < n; span *= 2)
        ++passes; // log2(n) − 1 passes over the n/2 complex points
    const long butterflies = static_cast<long>(n / 4) * passes;
    const int shuffle = static_cast<int>(0.087 * n);
    const int final = static_cast<int>(0.088 * n);
    // main takes what truncation leaves, so the shares add up to n and point n completes every
    // stage. For n = 1024 they are 89, 845 and 90, with 2304 butterflies at about 2.73 per point.
    const int main = n - shuffle - final;
    auto distributed = [](Op op, int share, long ops) {
        return Stage{op, share, ops, share > 0 ? static_cast<double>(ops) / share : 0.0, 0, 0};
    };
    const Stage bitReverse = distributed(Op::BitReverse, shuffle, n / 2);
    const Stage init{Op::InitButterflies, 0, 0, 0.0, 0, 0};
    const Stage fly = distributed(Op::Butterflies, main, butterflies);
    const Stage real = distributed(Op::RealSpectrum, final, n / 4 - 1);
    const Stage dc{Op::DcNyquist, 0, 0, 0.0, 0, 0};
    if (direction == kForward) {
        stages_[0] = bitReverse, stages_[1] = init, stages_[2] = fly, stages_[3] = real, stages_[4] = dc;
    } else {
        // The butterflies come last here, which the inverse scaling in SetAdvancementPoint relies
        // on.
        stages_[0] = real, stages_[1] = dc, stages_[2] = bitReverse, stages_[3] = init, stages_[4] = fly;
    }
    PreCalculate();
    data_ = nullptr;
    stage_ = kStages;
    return true;
}

// Twiddles of every butterfly pass by the trigonometric recurrence, pass after pass.
void Progressive::PreCalculate()
{
    cos_.assign(static_cast<size_t>(n_ / 2), 0.0f);
    sin_.assign(static_cast<size_t>(n_ / 2), 0.0f);
    // k runs on across the passes: n = 16 stores 1 + 2 + 4 = 7 twiddles, which ButterflyStep finds
    // through twiddleBase_.
    size_t k = 0;
    for (long mmax = 2; mmax < n_; mmax *= 2) {
        const double theta = direction_ * 2.0 * std::numbers::pi / static_cast<double>(mmax);
        const double half = std::sin(0.5 * theta);
        // wpr is cos θ − 1, written through the half-angle sine so that it keeps its digits when θ
        // is small.
        const double wpr = -2.0 * half * half, wpi = std::sin(theta);
        double wr = 1.0, wi = 0.0;
        for (long m = 1; m < mmax; m += 2, ++k) {
            cos_[k] = static_cast<float>(wr);
            sin_[k] = static_cast<float>(wi);
            const double t = wr;
            wr += wr * wpr - wi * wpi;
            wi += wi * wpr + t * wpi;
        }
    }
    // The real-spectrum stage: θ = ±π/(n/2).
    c1_ = 0.5f;
    c2_ = direction_ == kForward ? -0.5f : 0.5f;
}

void Progressive::RewindLoops() noexcept
{
    brI_ = 1;
    brJ_ = 1;
    mmax_ = 2;
    m_ = 1;
    i_ = 1;
    twiddleBase_ = 0;
    rsI_ = 2;
    const double theta = (direction_ == kForward ? 1.0 : -1.0) * std::numbers::pi / static_cast<double>(n_ >> 1);
    const double half = std::sin(0.5 * theta);
    wpr_ = -2.0 * half * half;
    wpi_ = std::sin(theta);
    // Bin 0 is left to DcNyquist, so the rotation starts one θ in, at bin 1.
    wr_ = 1.0 + wpr_;
    wi_ = wpi_;
}

void Progressive::Reset(float* data) noexcept
{
    if (n_ == 0)
        return;
    data_ = data;
    for (Stage& s : stages_)
        s.consumed = 0, s.done = 0;
    stage_ = 0;
    consumedTotal_ = 0;
    RewindLoops();
}

bool Progressive::SetAdvancementPoint(int point) noexcept
{
    if (!data_)
        return false;
    int budget = std::max(0, point - consumedTotal_);
    while (stage_ < kStages) {
        Stage& s = stages_[stage_];
        if (s.share == 0 && s.totalOps == 0) { // instant; never the last stage of an inverse
            Run(s, 1);
            ++stage_;
            continue;
        }
        const int take = std::min(budget, s.share - s.consumed);
        s.consumed += take;
        consumedTotal_ += take;
        budget -= take;
        const bool finished = s.consumed == s.share;
        // The + 1 rounds the due work up, while the last point of a stage asks for the exact
        // total, so no operation is lost to rounding. With n = 1024, 100 butterfly points ask for
        // 273 operations.
        const long due = finished ? s.totalOps : std::min(s.totalOps, static_cast<long>(s.rate * s.consumed) + 1);
        Run(s, due);
        if (!finished)
            return false;
        if (++stage_ == kStages && direction_ == kInverse && normalizeInverse_) {
            const float scale = 2.0f / static_cast<float>(n_);
            for (int i = 0; i < n_; ++i)
                data_[i] *= scale;
        }
    }
    return true;
}

void Progressive::Run(Stage& s, long upTo) noexcept
{
    switch (s.op) {
    case Op::InitButterflies: mmax_ = 2, m_ = 1, i_ = 1, twiddleBase_ = 0; return;
    case Op::DcNyquist: DcNyquist(); return;
    default: break;
    }
    for (; s.done < upTo; ++s.done) {
        switch (s.op) {
        case Op::BitReverse: BitReverseStep(); break;
        case Op::Butterflies: ButterflyStep(); break;
        case Op::RealSpectrum: RealSpectrumStep(); break;
        default: break;
        }
    }
}

// One step of the bit-reversal permutation of the n/2 complex points.
void Progressive::BitReverseStep() noexcept
{
    const long i = brI_;
    long j = brJ_;
    // The test swaps each pair once. For n = 16, i = 3 meets j = 9, which are complex points 1 and
    // 4, binary 001 and 100.
    if (j > i) {
        std::swap(D(j), D(i));
        std::swap(D(j + 1), D(i + 1));
    }
    long m = n_ >> 1;
    // Adds one to the bit-reversed counter: the carry runs from the top bit downwards.
    while (m >= 2 && j > m) {
        j -= m;
        m >>= 1;
    }
    brJ_ = j + m;
    brI_ = i + 2;
}

// One radix-2 butterfly; the loops advance span by span.
void Progressive::ButterflyStep() noexcept
{
    const long istep = mmax_ << 1;
    const long k = twiddleBase_ + (m_ - 1) / 2;
    const float wr = cos_[static_cast<size_t>(k)], wi = sin_[static_cast<size_t>(k)];
    const long i = i_, j = i + mmax_;
    const float tempr = wr * D(j) - wi * D(j + 1);
    const float tempi = wr * D(j + 1) + wi * D(j);
    D(j) = D(i) - tempr;
    D(j + 1) = D(i + 1) - tempi;
    D(i) += tempr;
    D(i + 1) += tempi;
    i_ += istep;
    // Past the end of the data the next twiddle restarts at element m_; after the span's mmax_ / 2
    // twiddles the span doubles.
    if (i_ > n_) {
        m_ += 2;
        if (m_ >= mmax_) {
            twiddleBase_ += mmax_ / 2;
            mmax_ = istep;
            m_ = 1;
        }
        i_ = m_;
    }
}

// One step of splitting the n/2-point complex transform into the real spectrum (forward)
// or of merging a real spectrum back (inverse).
void Progressive::RealSpectrumStep() noexcept
{
    const long i = rsI_;
    // Pairs bin i − 1 with its mirror: for n = 16, i = 2 takes elements 3, 4 and 15, 16. Bin n/4
    // is its own mirror and would come out unchanged, hence n/4 − 1 steps.
    const long i1 = i + i - 1, i2 = 1 + i1, i3 = n_ + 3 - i2, i4 = 1 + i3;
    const float wr = static_cast<float>(wr_), wi = static_cast<float>(wi_);
    const float h1r = c1_ * (D(i1) + D(i3));
    const float h1i = c1_ * (D(i2) - D(i4));
    const float h2r = -c2_ * (D(i2) + D(i4));
    const float h2i = c2_ * (D(i1) - D(i3));
    D(i1) = h1r + wr * h2r - wi * h2i;
    D(i2) = h1i + wr * h2i + wi * h2r;
    D(i3) = h1r - wr * h2r + wi * h2i;
    D(i4) = -h1i + wr * h2i + wi * h2r;
    const double t = wr_;
    wr_ = t * wpr_ - wi_ * wpi_ + t;
    wi_ = wi_ * wpr_ + t * wpi_ + wi_;
    rsI_ = i + 1;
}

void Progressive::DcNyquist() noexcept
{
    // Going forward, a is the sum of the even samples and b that of the odd ones, so a + b is DC
    // and a − b is Nyquist; the halves in the inverse undo this.
    const float a = D(1), b = D(2);
    if (direction_ == kForward) {
        D(1) = a + b;
        D(2) = a - b;
    } else {
        D(1) = 0.5f * (a + b);
        D(2) = 0.5f * (a - b);
    }
}

} // namespace Vorn::Dorvek::TK::FFT

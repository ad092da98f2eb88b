#pragma once
// A real FFT whose work can be spread over many calls: the caller says how far it has got
// (an advancement point from 0 to n, the whole transform being worth n points) and the
// transform does the share of its work due by then. A frame's transform can so be paid for
// a little in every audio block instead of all at once in one.
//
// The transform runs in place on the caller's array of n floats (n a power of two, at
// least 16). Result layout: [0] = DC, [1] = Nyquist, then the real and imaginary parts of
// bin k at [2k] and [2k + 1], with bin k = Σ x[j]·e^(+2πi·jk/n). The inverse takes that
// layout back; normalised (the default) it returns the original samples, otherwise n/2
// times them.

#include <vector>

namespace Vorn::Dorvek::TK::FFT {

class Progressive {
public:
    static constexpr int kForward = 1;
    static constexpr int kInverse = -1;

    // False (and the transform stays unusable) unless n is a power of two ≥ 16 and the
    // direction is kForward or kInverse. Allocates the twiddle tables.
    bool SetParams(int n, int direction);
    void PreCalculate();
    void NormalizeInverse(bool on) noexcept { normalizeInverse_ = on; }

    // Binds the transform to an array of n floats and rewinds it; the data is not touched.
    void Reset(float* data) noexcept;
    // Does the work due up to point (0 … n, non-decreasing between Resets). True once the
    // whole transform is complete.
    bool SetAdvancementPoint(int point) noexcept;

    int Size() const noexcept { return n_; }
    int Direction() const noexcept { return direction_; }
    bool IsComplete() const noexcept { return stage_ == kStages; }

private:
    enum class Op { BitReverse, InitButterflies, Butterflies, RealSpectrum, DcNyquist };
    struct Stage {
        Op op;
        int share;     // advancement points; 0 for an instant stage
        long totalOps; // elementary operations
        double rate;   // operations per point
        int consumed;
        long done;
    };
    static constexpr int kStages = 5;

    float& D(long i) noexcept { return data_[i - 1]; } // 1-based, as the algorithm reads
    void Run(Stage& s, long upTo) noexcept;
    void BitReverseStep() noexcept;
    void ButterflyStep() noexcept;
    void RealSpectrumStep() noexcept;
    void DcNyquist() noexcept;
    void RewindLoops() noexcept;

    int n_ = 0;
    int direction_ = 0;
    float* data_ = nullptr;
    Stage stages_[kStages] = {};
    int stage_ = kStages;
    int consumedTotal_ = 0;
    bool normalizeInverse_ = true;

    // Bit reversal loop.
    long brI_ = 1, brJ_ = 1;
    // Butterfly loops: span, twiddle index within the span, element index.
    long mmax_ = 2, m_ = 1, i_ = 1;
    long twiddleBase_ = 0;
    // Real-spectrum loop and its trigonometric recurrence.
    long rsI_ = 2;
    double wr_ = 0.0, wi_ = 0.0, wpr_ = 0.0, wpi_ = 0.0;
    float c1_ = 0.5f, c2_ = -0.5f;

    std::vector<float> cos_, sin_;
};

} // namespace Vorn::Dorvek::TK::FFT

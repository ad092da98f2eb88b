#pragma once
// Fractional delay lines with linear interpolation between neighbouring samples.
// DelayLineLinearInterp takes one delay per sample (choruses, flangers, tape echo).
// DelayLineLinearInterpPcrControlled glides its delay to a new value the way a clocked
// analogue line does when its clock changes: the delay moves linearly from the old value
// to the new one over `new value` samples, so the repeats already in the line are replayed
// slower or faster meanwhile. In jump mode a change applies at once.

namespace Vorn::Dorvek::TK {

class DelayLineLinearInterp {
public:
    DelayLineLinearInterp() = default;
    ~DelayLineLinearInterp();
    DelayLineLinearInterp(const DelayLineLinearInterp&) = delete;
    DelayLineLinearInterp& operator=(const DelayLineLinearInterp&) = delete;

    bool Initialize(int maxDelay);
    void Deinitialize() noexcept;
    bool IsInitialized() const noexcept { return initialised_; }

    // Stores the owner's current delay (read back with GetDelay).
    void Delay(float d) noexcept;
    float GetDelay() const noexcept { return delay_; }
    void Reset() noexcept;

    // One delay in samples per output sample; the input is stored first, so a delay of 0
    // returns the input itself. Delays are held within 0 … maxDelay (NaN reads as 0).
    void Process(const float* in, const float* delays, float* out, int n) noexcept;
    // Block forms of Process for a loop that feeds the line from what it reads, when every
    // delays[i] ≥ i + 2 (no sample read was written among the n, see ReadsNoneWritten): Read
    // gives what n Process calls would return, Write then stores their inputs and moves on.
    void Read(const float* delays, float* out, int n) noexcept;
    void Write(const float* in, int n) noexcept;
    // How many of the first n delays a Read may take: the first m with every delays[i], held
    // within the line, at least i + 2.
    int ReadsNoneWritten(const float* delays, int n) const noexcept;

private:
    float ReadAt(int w, float d) const noexcept;

    bool initialised_ = false;
    int write_ = 0;
    float delay_ = 0.0f;
    int length_ = 0;
    float* buffer_ = nullptr;
    int bufferLength_ = 0;
};

class DelayLineLinearInterpPcrControlled {
public:
    enum ChangeModes : int { kGlide = 0, kJump = 1 };

    DelayLineLinearInterpPcrControlled() = default;
    ~DelayLineLinearInterpPcrControlled();
    DelayLineLinearInterpPcrControlled(const DelayLineLinearInterpPcrControlled&) = delete;
    DelayLineLinearInterpPcrControlled& operator=(const DelayLineLinearInterpPcrControlled&) = delete;

    bool Initialize(int maxDelay);
    void Deinitialize() noexcept;
    bool IsInitialized() const noexcept { return initialised_; }
    void Reset() noexcept;

    // kGlide (after construction) or kJump.
    void ChangeMode(int mode) noexcept { changeMode_ = mode; }
    // A new delay in samples (0 … maxDelay). Gliding to a target of at most one sample
    // would take no time at all, so such a change is a jump.
    void Delay(float x) noexcept;
    float GetDelay() const noexcept { return current_; }
    float GetTargetDelay() const noexcept { return target_; }

    float Process(float x) noexcept
    {
        buffer_[write_] = x;
        if (start_ != target_) {
            current_ += step_;
            if ((step_ < 0.0f && current_ <= target_) || (step_ > 0.0f && current_ >= target_))
                current_ = start_ = target_;
        }
        float p = static_cast<float>(write_) - current_;
        if (p < 0.0f)
            p += static_cast<float>(length_);
        if (p >= static_cast<float>(length_))
            p -= static_cast<float>(length_);
        const int k = static_cast<int>(p);
        const float f = p - static_cast<float>(k);
        const int k1 = k + 1 == length_ ? 0 : k + 1;
        if (++write_ == length_)
            write_ = 0;
        return buffer_[k] * (1.0f - f) + buffer_[k1] * f;
    }

private:
    bool initialised_ = false;
    int write_ = 0;
    float requested_ = 0.0f;
    int length_ = 0;
    int changeMode_ = kGlide;
    float current_ = 0.0f;
    float start_ = 0.0f;
    float target_ = 0.0f;
    float step_ = 0.0f;
    float* buffer_ = nullptr;
    int bufferLength_ = 0;
};

} // namespace Vorn::Dorvek::TK

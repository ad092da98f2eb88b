#pragma once
// Sample delay lines. DelayLine is an integer ring delay and CombFB the feedback comb built
// on it; the fractional and cross-faded lines live in their own headers, included below so
// that one include brings every delay line.
//
// Lines own their memory: Initialize takes it (interface thread, model detached) and
// Deinitialize or the destructor gives it back. Nothing allocates while processing.

namespace Vorn::Dorvek::TK {

class DelayLine {
public:
    DelayLine() = default;
    ~DelayLine();
    DelayLine(const DelayLine&) = delete;
    DelayLine& operator=(const DelayLine&) = delete;

    // Room for delays of 0 … maxDelay samples, cleared. The stored delay is kept; call Delay
    // or Reset afterwards to place the read index.
    void Initialize(unsigned maxDelay);
    void Deinitialize() noexcept;
    bool IsInitialized() const noexcept { return initialised_; }

    // Delays outside 0 … maxDelay are held at the nearest end.
    void Delay(int d) noexcept;
    int GetDelay() const noexcept { return delay_; }
    // Clears the line and places the read index for the stored delay.
    void Reset() noexcept;

    // One sample in, the sample of `delay` steps ago out (the new sample itself for 0).
    float Process(float x) noexcept
    {
        buffer_[write_] = x;
        const float y = buffer_[read_];
        if (++write_ == length_)
            write_ = 0;
        if (++read_ == length_)
            read_ = 0;
        return y;
    }
    // Block forms of Process, for n ≤ GetDelay() (none of the n samples read was written
    // among the n): Read gives what the next n Process calls would return, Write then stores
    // their inputs and moves on, the same as those calls.
    void Read(float* out, int n) const noexcept;
    void Write(const float* in, int n) noexcept;

private:
    bool initialised_ = false;
    int read_ = 0;
    int write_ = 0;
    int delay_ = 0;
    int length_ = 0;
    float* buffer_ = nullptr;
    int bufferLength_ = 0;
};

// Feedback comb: v[n] = x[n] + g·v[n − d − 1]. The sample read from the line is fed back
// one step later, so the loop is one sample longer than the line's delay.
class CombFB {
public:
    CombFB() = default;
    ~CombFB();
    CombFB(const CombFB&) = delete;
    CombFB& operator=(const CombFB&) = delete;

    void Initialize(int maxDelay);
    void Deinitialize() noexcept;
    bool IsInitialized() const noexcept { return initialised_; }

    void Delay(unsigned d) noexcept { line_.Delay(static_cast<int>(d)); }
    void FeedBack(float g) noexcept { feedback_ = g; }
    void Reset() noexcept;

    float Process(float x) noexcept
    {
        const float v = x + feedback_ * last_;
        last_ = line_.Process(v);
        return v;
    }

private:
    bool initialised_ = false;
    DelayLine line_;
    float last_ = 0.0f;
    float feedback_ = 0.0f;
};

} // namespace Vorn::Dorvek::TK

#include "Dorvek/TK/TK_DelayLineLinearInterp.h"
#include "Dorvek/TK/TK_DelayLineXFaded.h"

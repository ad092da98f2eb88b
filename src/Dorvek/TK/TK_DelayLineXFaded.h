#pragma once
// A block delay that changes its length without a click: on a change it cross-fades
// linearly from the old tap to the new one over as many samples as the taps are apart.
// A change that arrives during a fade waits for it to end and then fades on (one waiting
// value; a later change replaces it). The ring is a power of two longer than the largest
// delay plus one block.
//
// Set-up (interface thread, line detached): SetMaxBufferSize, SetSampleRate and
// SetMaxDelayTime or SetMaxDelaySamples in any order, then Reset before processing. A line
// without a ring outputs silence.

namespace Vorn::Dorvek::TK {

class DelayLineXFaded {
public:
    DelayLineXFaded() = default;
    ~DelayLineXFaded();
    DelayLineXFaded(const DelayLineXFaded&) = delete;
    DelayLineXFaded& operator=(const DelayLineXFaded&) = delete;

    void SetMaxBufferSize(int n);
    void SetSampleRate(float fs);
    // Waits for a sample rate when none is known yet.
    void SetMaxDelayTime(float ms);
    // The maximum only grows.
    void SetMaxDelaySamples(int n);

    // Delays are held within 0 … the maximum delay.
    void SetDelaySamples(int d) noexcept;
    void SetDelayTime(float ms) noexcept;
    void Reset() noexcept;

    void Process(float* io, int n) noexcept { Process(io, io, n); }
    void Process(const float* in, float* out, int n) noexcept;

    int GetDelaySamples() const noexcept { return delay_; }
    int GetMaxDelaySamples() const noexcept { return maxDelaySamples_; }
    int GetRingSize() const noexcept { return size_; }
    bool IsFading() const noexcept { return fading_; }

private:
    void ReallocateRing();
    void StartFade(int d, int writePosition) noexcept;
    void ProcessChunk(const float* in, float* out, int n) noexcept;
    void CopyFromRing(int& index, float* out, int n) const noexcept;
    void GetNormal(float* out, int n) noexcept;
    void GetCrossFade(float* out, int n) noexcept;

    int maxBlock_ = 0;
    float sampleRate_ = 0.0f;
    int delay_ = 0;
    int pendingDelay_ = -1;
    float maxDelayTimeMs_ = 0.0f;
    int maxDelaySamples_ = -1;
    int fadeLength_ = 0;
    int fadePosition_ = 0;
    bool fading_ = false;
    bool changePending_ = false;
    bool maxTimeWaitsForRate_ = false;
    int read_ = 0;
    int write_ = 0;
    int newRead_ = 0;
    float* ring_ = nullptr;
    int ringAllocated_ = 0;
    int size_ = 0;
    float* oldTap_ = nullptr;
    int oldTapLength_ = 0;
    float* newTap_ = nullptr;
    int newTapLength_ = 0;
    void (DelayLineXFaded::*reader_)(float*, int) noexcept = &DelayLineXFaded::GetNormal;
};

} // namespace Vorn::Dorvek::TK

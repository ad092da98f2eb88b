#include "Dorvek/TK/TK_DelayLineXFaded.h"

#include "Platform/VectorMath/VectorMath.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Vorn::Dorvek::TK {

DelayLineXFaded::~DelayLineXFaded()
{
    delete[] ring_;
    delete[] oldTap_;
    delete[] newTap_;
}

void DelayLineXFaded::SetMaxBufferSize(int n)
{
    maxBlock_ = std::max(n, 0);
    delete[] oldTap_;
    delete[] newTap_;
    oldTap_ = new float[static_cast<unsigned>(maxBlock_)];
    newTap_ = new float[static_cast<unsigned>(maxBlock_)];
    oldTapLength_ = newTapLength_ = maxBlock_;
    if (maxDelaySamples_ != -1 && maxBlock_ != 0)
        ReallocateRing();
}

void DelayLineXFaded::SetSampleRate(float fs)
{
    if (fs == sampleRate_)
        return;
    sampleRate_ = fs;
    if (maxTimeWaitsForRate_) {
        maxTimeWaitsForRate_ = false;
        SetMaxDelayTime(maxDelayTimeMs_);
    } else if (maxDelaySamples_ != -1 && maxBlock_ != 0) {
        ReallocateRing();
    }
}

void DelayLineXFaded::SetMaxDelayTime(float ms)
{
    maxDelayTimeMs_ = ms;
    if (sampleRate_ == 0.0f) {
        maxTimeWaitsForRate_ = true;
        return;
    }
    SetMaxDelaySamples(static_cast<int>(ms * sampleRate_ / 1000.0f));
}

void DelayLineXFaded::SetMaxDelaySamples(int n)
{
    if (maxDelaySamples_ >= n)
        return;
    maxDelaySamples_ = n;
    if (n != -1 && maxBlock_ != 0)
        ReallocateRing();
}

// The smallest power of two strictly above the largest delay plus one block, so the ring
// always holds a whole block beyond the oldest sample any tap reads.
void DelayLineXFaded::ReallocateRing()
{
    const long long needed = static_cast<long long>(maxDelaySamples_) + maxBlock_;
    int size = 1;
    while (size <= needed)
        size *= 2;
    delete[] ring_;
    ring_ = new float[static_cast<unsigned>(size)]();
    ringAllocated_ = size_ = size;
}

void DelayLineXFaded::SetDelayTime(float ms) noexcept { SetDelaySamples(static_cast<int>(ms * sampleRate_ / 1000.0f)); }

void DelayLineXFaded::SetDelaySamples(int d) noexcept
{
    d = std::max(d, 0);
    if (maxDelaySamples_ >= 0)
        d = std::min(d, maxDelaySamples_);
    if (d == delay_)
        return;
    delay_ = d;
    if (size_ == 0) // no ring yet: Reset places the tap
        return;
    if (fading_) {
        changePending_ = true;
        pendingDelay_ = d;
        return;
    }
    StartFade(d, write_);
}

// writePosition is the ring index at which the sample now due to be read was written.
void DelayLineXFaded::StartFade(int d, int writePosition) noexcept
{
    const int mask = size_ - 1;
    newRead_ = (writePosition + size_ - d) & mask;
    fadeLength_ = std::abs(read_ - newRead_);
    fadePosition_ = 0;
    reader_ = &DelayLineXFaded::GetCrossFade;
    fading_ = true;
}

void DelayLineXFaded::Reset() noexcept
{
    if (!ring_)
        return;
    std::memset(ring_, 0, sizeof(float) * static_cast<unsigned>(size_));
    write_ = 0;
    read_ = (size_ - delay_) & (size_ - 1);
    fading_ = changePending_ = false;
    pendingDelay_ = -1;
    reader_ = &DelayLineXFaded::GetNormal;
}

void DelayLineXFaded::Process(const float* in, float* out, int n) noexcept
{
    if (!ring_ || maxBlock_ == 0) { // not set up: nothing to delay with
        if (n > 0)
            std::memset(out, 0, sizeof(float) * static_cast<unsigned>(n));
        return;
    }
    // Blocks above the promised size are taken in pieces rather than overrunning the ring.
    while (n > 0) {
        const int m = std::min(n, maxBlock_);
        ProcessChunk(in, out, m);
        in += m;
        out += m;
        n -= m;
    }
}

void DelayLineXFaded::ProcessChunk(const float* in, float* out, int n) noexcept
{
    const int first = std::min(n, size_ - write_);
    std::memcpy(ring_ + write_, in, sizeof(float) * static_cast<unsigned>(first));
    std::memcpy(ring_, in + first, sizeof(float) * static_cast<unsigned>(n - first));
    write_ = (write_ + n) & (size_ - 1);
    (this->*reader_)(out, n);
}

void DelayLineXFaded::CopyFromRing(int& index, float* out, int n) const noexcept
{
    const int first = std::min(n, size_ - index);
    std::memcpy(out, ring_ + index, sizeof(float) * static_cast<unsigned>(first));
    std::memcpy(out + first, ring_, sizeof(float) * static_cast<unsigned>(n - first));
    index = (index + n) & (size_ - 1);
}

void DelayLineXFaded::GetNormal(float* out, int n) noexcept { CopyFromRing(read_, out, n); }

void DelayLineXFaded::GetCrossFade(float* out, int n) noexcept
{
    const int m = std::min(fadeLength_ - fadePosition_, n);
    CopyFromRing(read_, oldTap_, m);
    CopyFromRing(newRead_, newTap_, m);
    // out = old + g·(new − old), g rising from position/length by 1/length per sample.
    const float invLength = fadeLength_ > 0 ? 1.0f / static_cast<float>(fadeLength_) : 0.0f;
    int i = 0;
    const Platform::Float4 step = Platform::Set4(0.0f, 1.0f, 2.0f, 3.0f);
    const Platform::Float4 inv = Platform::Splat4(invLength);
    for (; i + 4 <= m; i += 4) {
        const Platform::Float4 g =
            Platform::Mul4(Platform::Add4(Platform::Splat4(static_cast<float>(fadePosition_ + i)), step), inv);
        const Platform::Float4 o = Platform::Load4(oldTap_ + i);
        const Platform::Float4 w = Platform::Load4(newTap_ + i);
        Platform::Store4(out + i, Platform::MulAdd4(g, Platform::Sub4(w, o), o));
    }
    for (; i < m; ++i) {
        const float g = static_cast<float>(fadePosition_ + i) * invLength;
        out[i] = oldTap_[i] + g * (newTap_[i] - oldTap_[i]);
    }
    fadePosition_ += m;
    if (fadePosition_ >= fadeLength_) {
        read_ = newRead_;
        if (changePending_) {
            changePending_ = false;
            // The rest of this block is still to be read: its first sample was written
            // n − m places before the current write index.
            StartFade(pendingDelay_, (write_ - (n - m)) & (size_ - 1));
        } else {
            fading_ = false;
            reader_ = &DelayLineXFaded::GetNormal;
        }
    }
    if (n > m)
        (this->*reader_)(out + m, n - m);
}

} // namespace Vorn::Dorvek::TK

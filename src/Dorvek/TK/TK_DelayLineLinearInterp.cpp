/*
 * Both lines keep their samples in a ring of maxDelay + 1 floats. In the first, write_ is the only
 * position and reads work back from it through ReadAt; a loop that feeds the line from its own
 * output asks ReadsNoneWritten for a run length, then calls Read and Write with that count. In the
 * second, Delay only prepares a glide, which Process carries out sample by sample.
 */
#include "Dorvek/TK/TK_DelayLineLinearInterp.h"

#include <algorithm>

namespace Vorn::Dorvek::TK {

namespace {

float* NewClearedBuffer(float* old, int length)
{
    delete[] old;
    return new float[static_cast<unsigned>(length)]();
}

} // namespace

// ---- DelayLineLinearInterp

DelayLineLinearInterp::~DelayLineLinearInterp() { Deinitialize(); }

bool DelayLineLinearInterp::Initialize(int maxDelay)
{
    length_ = std::max(maxDelay, 0) + 1;
    buffer_ = NewClearedBuffer(buffer_, length_);
    bufferLength_ = length_;
    write_ = 0;
    initialised_ = true;
    return true;
}

void DelayLineLinearInterp::Deinitialize() noexcept
{
    delete[] buffer_;
    buffer_ = nullptr;
    bufferLength_ = length_ = write_ = 0;
    initialised_ = false;
}

void DelayLineLinearInterp::Delay(float d) noexcept
{
    if (d != delay_)
        delay_ = d;
}

void DelayLineLinearInterp::Reset() noexcept
{
    write_ = 0;
    std::fill(buffer_, buffer_ + bufferLength_, 0.0f);
}

// The sample d behind the write index w, d held within 0 … maxDelay.
inline float DelayLineLinearInterp::ReadAt(int w, float d) const noexcept
{
    const float length = static_cast<float>(length_);
    const float maxDelay = length - 1.0f;
    d = d > 0.0f ? d : 0.0f; // also catches NaN
    d = d < maxDelay ? d : maxDelay;
    // With length 8, w = 1 and d = 2.25, p is −1.25 and wraps to 6.75: a quarter of sample 6 plus
    // three quarters of sample 7.
    float p = static_cast<float>(w) - d;
    if (p < 0.0f)
        p += length;
    // A tiny negative p can round up to length itself when wrapped, which would index past the
    // end.
    if (p >= length)
        p -= length;
    const int k = static_cast<int>(p);
    const float f = p - static_cast<float>(k);
    const int k1 = k + 1 == length_ ? 0 : k + 1;
    return buffer_[k] * (1.0f - f) + buffer_[k1] * f;
}

void DelayLineLinearInterp::Process(const float* in, const float* delays, float* out, int n) noexcept
{
    if (n <= 0)
        return;
    int w = write_;
    for (int i = 0; i < n; ++i) {
        buffer_[w] = in[i];
        out[i] = ReadAt(w, delays[i]);
        if (++w == length_)
            w = 0;
    }
    write_ = w;
    delay_ = delays[n - 1];
}

void DelayLineLinearInterp::Read(const float* delays, float* out, int n) noexcept
{
    if (n <= 0)
        return;
    // A local index, so that Write still starts at the first sample of the block.
    int w = write_;
    for (int i = 0; i < n; ++i) {
        out[i] = ReadAt(w, delays[i]);
        if (++w == length_)
            w = 0;
    }
    delay_ = delays[n - 1];
}

void DelayLineLinearInterp::Write(const float* in, int n) noexcept
{
    for (int i = 0; i < n; ++i) {
        buffer_[write_] = in[i];
        if (++write_ == length_)
            write_ = 0;
    }
}

// At a delay of i + 2, read i uses the two samples just before write_, both stored before the
// block. Delays 2, 3, 3.5 give a run of 2, because the third would need 4.
int DelayLineLinearInterp::ReadsNoneWritten(const float* delays, int n) const noexcept
{
    // Delays are held at maxDelay = length − 1, so none beyond it counts.
    const int most = std::min(n, length_ - 2);
    int m = 0;
    // Written so that NaN stops the run.
    while (m < most && delays[m] >= static_cast<float>(m + 2))
        ++m;
    return m;
}

// ---- DelayLineLinearInterpPcrControlled

DelayLineLinearInterpPcrControlled::~DelayLineLinearInterpPcrControlled() { Deinitialize(); }

bool DelayLineLinearInterpPcrControlled::Initialize(int maxDelay)
{
    length_ = std::max(maxDelay, 0) + 1;
    buffer_ = NewClearedBuffer(buffer_, length_);
    bufferLength_ = length_;
    write_ = 0;
    initialised_ = true;
    return true;
}

void DelayLineLinearInterpPcrControlled::Deinitialize() noexcept
{
    delete[] buffer_;
    buffer_ = nullptr;
    bufferLength_ = length_ = write_ = 0;
    initialised_ = false;
}

// Clears the samples only; a glide under way carries on.
void DelayLineLinearInterpPcrControlled::Reset() noexcept
{
    write_ = 0;
    std::fill(buffer_, buffer_ + bufferLength_, 0.0f);
}

void DelayLineLinearInterpPcrControlled::Delay(float x) noexcept
{
    const float maxDelay = static_cast<float>(std::max(length_ - 1, 0));
    x = x > 0.0f ? x : 0.0f;
    if (length_ > 0)
        x = std::min(x, maxDelay);
    // Repeating the same request during a glide must not restart it with a new step.
    if (x == requested_)
        return;
    requested_ = target_ = x;
    if (changeMode_ == kJump || x <= 1.0f) {
        // Equal start_ and target_ tell Process that no glide is running.
        current_ = start_ = x;
        return;
    }
    start_ = current_;
    // This is (x − current_) / x, which covers the distance in x samples: from 100 to 200 the step
    // is 0.5 for 200 samples, from 200 to 100 it is −1 for 100.
    step_ = 1.0f - current_ / x;
}

} // namespace Vorn::Dorvek::TK

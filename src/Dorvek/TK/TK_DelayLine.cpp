/*
 * The ring has one slot more than the largest delay, and the read index trails the write index by
 * the stored delay, modulo the ring length. Block Read leaves both indices alone and Write moves
 * both, so a pair must use the same count. CombFB adds one fed-back sample to its line, which its
 * Reset clears too.
 */
#include "Dorvek/TK/TK_DelayLine.h"

#include <algorithm>
#include <cstring>

namespace Vorn::Dorvek::TK {

DelayLine::~DelayLine() { Deinitialize(); }

void DelayLine::Initialize(unsigned maxDelay)
{
    delete[] buffer_;
    length_ = static_cast<int>(maxDelay) + 1;
    buffer_ = new float[static_cast<unsigned>(length_)]();
    bufferLength_ = length_;
    read_ = write_ = 0;
    initialised_ = true;
}

void DelayLine::Deinitialize() noexcept
{
    delete[] buffer_;
    buffer_ = nullptr;
    bufferLength_ = 0;
    length_ = 0;
    read_ = write_ = 0;
    initialised_ = false;
}

void DelayLine::Delay(int d) noexcept
{
    delay_ = std::max(d, 0);
    // Without a ring the delay is only stored; Reset limits it once there is one.
    if (length_ == 0)
        return;
    delay_ = std::min(delay_, length_ - 1);
    // Adding length_ keeps the dividend from going negative: length 5, write 1 and delay 3 give 3.
    read_ = (write_ + length_ - delay_) % length_;
}

void DelayLine::Reset() noexcept
{
    write_ = 0;
    if (length_ == 0)
        return;
    delay_ = std::min(delay_, length_ - 1);
    read_ = (length_ - delay_) % length_;
    std::fill(buffer_, buffer_ + length_, 0.0f);
}

void DelayLine::Read(float* out, int n) const noexcept
{
    for (int at = read_; n > 0;) {
        const int m = std::min(n, length_ - at);
        std::memcpy(out, buffer_ + at, sizeof(float) * static_cast<unsigned>(m));
        out += m;
        n -= m;
        at = 0;
    }
}

void DelayLine::Write(const float* in, int n) noexcept
{
    while (n > 0) {
        const int m = std::min(n, length_ - write_);
        std::memcpy(buffer_ + write_, in, sizeof(float) * static_cast<unsigned>(m));
        in += m;
        n -= m;
        write_ += m;
        if (write_ == length_)
            write_ = 0;
        read_ += m;
        // One subtraction is enough, since m is at most length_.
        if (read_ >= length_)
            read_ -= length_;
    }
}

CombFB::~CombFB()
{
    if (initialised_)
        Deinitialize();
}

void CombFB::Initialize(int maxDelay)
{
    line_.Initialize(static_cast<unsigned>(std::max(maxDelay, 0)));
    last_ = 0.0f;
    initialised_ = true;
}

void CombFB::Deinitialize() noexcept
{
    line_.Deinitialize();
    initialised_ = false;
}

void CombFB::Reset() noexcept
{
    line_.Reset();
    last_ = 0.0f;
}

} // namespace Vorn::Dorvek::TK

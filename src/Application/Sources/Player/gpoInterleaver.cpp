/*
 * Moves 16-bit PCM between one interleaved byte buffer and the separate float channels of a view.
 * FillInterleaved and Allocate set how many frames the buffer holds, and Deinterleave and
 * Interleave then walk it frame by frame. The bit depth and channel count must be set beforehand,
 * because GetBytes and both conversions depend on them.
 */
#include "Application/Sources/Player/gpoInterleaver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
int16_t LoadSample(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }

void StoreSample(uint8_t* p, int16_t s)
{
    // Going through the unsigned type keeps the bit pattern, low byte first: -2 becomes 0xFFFE and
    // is stored as FE, FF.
    const auto u = static_cast<uint16_t>(s);
    p[0] = static_cast<uint8_t>(u & 0xff);
    p[1] = static_cast<uint8_t>(u >> 8);
}
} // namespace

void gpoInterleaver::Allocate(int frames, int channels)
{
    frames = std::max(frames, 0);
    channels = std::max(channels, 0);
    const std::size_t samples = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    // Memory only grows, so a smaller block later reuses it without a new allocation.
    if (capacity_ < samples) {
        buffer_ = std::make_unique<uint8_t[]>(samples * 4);
        capacity_ = samples;
    }
    frames_ = static_cast<unsigned>(frames);
    channels_ = static_cast<unsigned>(channels);
}

std::size_t gpoInterleaver::GetBytes() const
{
    const std::size_t perSample = bits_ == 0 ? 4 : static_cast<std::size_t>(std::max(bits_, 0) / 8);
    return static_cast<std::size_t>(channels_) * frames_ * perSample;
}

void gpoInterleaver::FillInterleaved(const void* bytes, int frames)
{
    frames_ = static_cast<unsigned>(std::max(frames, 0));
    // Capacity counts samples of four bytes: room for 100 samples is 400 bytes, so 200 samples of
    // 16 bits fit without growing.
    if (GetBytes() > capacity_ * 4)
        Allocate(static_cast<int>(frames_), static_cast<int>(channels_));
    std::memcpy(buffer_.get(), bytes, GetBytes());
}

void gpoInterleaver::Deinterleave(gpoAudioData& data)
{
    if (bits_ != 16) {
        std::fprintf(stderr, "gpoInterleaver: unsupported mBitsPerSample.\n");
        return;
    }
    data.frames = static_cast<int32_t>(frames_);
    // The stride below stays the buffer's own channel count, so skipped channels are stepped over.
    const unsigned channels = std::min(channels_, static_cast<unsigned>(std::clamp(data.channels, 0, 2)));
    for (unsigned f = 0; f < frames_; ++f)
        for (unsigned c = 0; c < channels; ++c)
            data.data[c][f] = static_cast<float>(LoadSample(buffer_.get() + 2 * (f * channels_ + c)) / 32767.0);
}

void gpoInterleaver::Interleave(const gpoAudioData& data)
{
    frames_ = static_cast<unsigned>(std::max(data.frames, 0));
    if (bits_ != 16)
        return;
    Allocate(static_cast<int>(frames_), static_cast<int>(channels_));
    const unsigned channels = std::min(channels_, static_cast<unsigned>(std::clamp(data.channels, 0, 2)));
    for (unsigned f = 0; f < frames_; ++f)
        for (unsigned c = 0; c < channels; ++c) {
            // 0.5 scales to 16383.5 and is cut to 16383.
            const float scaled = std::trunc(data.data[c][f] * 32767.0f);
            // NaN ends up as 0 rather than as an undefined conversion.
            const float clamped = scaled >= 32767.0f    ? 32767.0f
                                  : scaled <= -32767.0f ? -32767.0f
                                  : scaled == scaled    ? scaled
                                                        : 0.0f;
            StoreSample(buffer_.get() + 2 * (f * channels_ + c), static_cast<int16_t>(clamped));
        }
}

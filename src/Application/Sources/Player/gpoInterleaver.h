#pragma once
// Converts between interleaved 16-bit PCM and planar float blocks. Only 16 bits per
// sample are converted; the buffer holds up to four bytes a sample so that it can carry
// other layouts through unchanged.

#include "Application/Sources/Player/gpoAudioData.h"

#include <cstdint>
#include <memory>

class gpoInterleaver {
public:
    virtual ~gpoInterleaver() = default;

    void SetBitsPerSample(int bits) { bits_ = bits; }
    // Grows the buffer when it holds fewer than frames × channels samples (contents are not
    // kept), then records both counts.
    void Allocate(int frames, int channels);
    // channels × frames × bytes a sample (4 when the bit depth is 0).
    std::size_t GetBytes() const;
    uint8_t* GetInterleavedBuffer() { return buffer_.get(); }
    int GetFrames() const { return static_cast<int>(frames_); }
    int GetChannels() const { return static_cast<int>(channels_); }
    // Takes GetBytes() bytes from the caller's memory for that many frames.
    void FillInterleaved(const void* bytes, int frames);
    // Interleaved 16-bit samples to the view's channels (sample / 32767), setting the view's
    // frame count; channels the view lacks are skipped.
    void Deinterleave(gpoAudioData& data);
    // The view's channels to interleaved 16-bit samples (× 32767, truncated toward zero,
    // clamped to ±32767).
    void Interleave(const gpoAudioData& data);

private:
    std::unique_ptr<uint8_t[]> buffer_;
    std::size_t capacity_ = 0; // samples
    unsigned frames_ = 0;
    unsigned channels_ = 0;
    int bits_ = -1;
};

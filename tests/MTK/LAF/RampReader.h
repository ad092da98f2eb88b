#pragma once
// A file reader over a made-up file whose every sample is its frame number plus one
// (exact in float below 2^24), left positive and right negative, so a test can tell any
// sample's origin and spot one that was torn, repeated or misplaced.

#include <atomic>

#include "MTK/LAF/LAF_AudioSource.h"

namespace LAFTest {

class RampReader : public LAF::AudioFileReader {
public:
    explicit RampReader(unsigned long frames) : frames_(frames) {}

    static float Left(unsigned long frame) { return static_cast<float>(frame + 1); }
    static float Right(unsigned long frame) { return -static_cast<float>(frame + 1); }

    bool Open(const char*) override { return true; }
    void Close() override {}
    void SetMaxFrames(int) override {}
    unsigned long DurationFrames() override { return frames_; }
    int NumChannels() override { return 2; }

    bool Read(float** channels, unsigned long position, unsigned long frames, bool) override
    {
        reads.fetch_add(1, std::memory_order_relaxed);
        if (failReads)
            return false;
        for (unsigned long i = 0; i < frames; ++i) {
            const unsigned long f = position + i;
            channels[0][i] = f < frames_ ? Left(f) : 0.0f;
            channels[1][i] = f < frames_ ? Right(f) : 0.0f;
        }
        return true;
    }

    std::atomic<int> reads{0};
    bool failReads = false;

private:
    unsigned long frames_;
};

} // namespace LAFTest

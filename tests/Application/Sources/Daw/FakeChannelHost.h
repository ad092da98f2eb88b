#pragma once
// A bridge for the channel node tests: the rig halves the signal, the demo song is a
// constant, the drum machine adds constants, the master effects sum.

#include "Application/Sources/Daw/Nodes/ChannelHost.h"

#include <algorithm>

class FakeChannelHost final : public ChannelHost {
public:
    explicit FakeChannelHost(MasterFxWrapper& wrapper) : wrapper_(wrapper) {}
    void processFxInStudioBlock(const float* in, float* out, int frames) noexcept override { Halve(in, out, frames); }
    void processFxOnBounceThread(const float* in, float* out, int frames) noexcept override { Halve(in, out, frames); }
    DemoBlock processDemoPlayer(float* out, int frames) noexcept override
    {
        if (demoPlaying)
            std::fill(out, out + frames, kDemo);
        return {demoPlaying, demoPlaying};
    }
    // The drum song is a constant 0.1, the preview kPreview, on both sides.
    void processDrums(float* left, float* right, int frames) noexcept override { Add(left, right, frames, 0.1f); }
    void processDrumsPreview(float* left, float* right, int frames) noexcept override
    {
        if (previewPlaying)
            Add(left, right, frames, kPreview);
    }
    bool drumsPreviewIdle() noexcept override { return !previewPlaying; }
    // The master effects pass the main pair and add the sends.
    void processMasterFx(const float** in, float** out, int frames) noexcept override
    {
        for (int i = 0; i < frames; ++i) {
            out[0][i] = in[0][i] + in[2][i] + in[4][i];
            out[1][i] = in[1][i] + in[3][i] + in[5][i];
        }
    }
    MasterFxWrapper* getMasterFxWrapper() override { return &wrapper_; }
    void wakeMainThread() override { ++wakes; }

    static constexpr float kDemo = 0.25f;
    static constexpr float kPreview = 0.3f;
    bool demoPlaying = false;
    bool previewPlaying = false;
    int wakes = 0;

private:
    static void Halve(const float* in, float* out, int frames)
    {
        for (int i = 0; i < frames; ++i)
            out[i] = 0.5f * in[i];
    }
    static void Add(float* left, float* right, int frames, float level)
    {
        for (int i = 0; i < frames; ++i) {
            left[i] += level;
            right[i] += level;
        }
    }
    MasterFxWrapper& wrapper_;
};

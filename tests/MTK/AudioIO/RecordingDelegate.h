#pragma once
// A delegate for the device tests: records what the device reports and, on the render
// thread, either copies the instrument input to both outputs or writes a constant. Like a
// model whose filter state went bad, it can be made to add NaN to its output from a given
// block on, until the device has it reset.

#include <atomic>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "MTK/AudioIO/AudioIOBase.h"

namespace AudioIOTest {

class RecordingDelegate : public AudioIOBaseDelegate {
public:
    // Render-thread record of block lengths, sized up front so OnSamples never allocates.
    explicit RecordingDelegate(size_t maxBlocks = 1 << 16) : blockFrames(maxBlocks) {}

    void OnSamples(float* in1, float* in2, float* out1, float* out2, int frames, const void*) noexcept override
    {
        const auto n = blocks.load(std::memory_order_relaxed);
        if (n < blockFrames.size())
            blockFrames[n] = frames;
        blocks.store(n + 1, std::memory_order_release);
        totalFrames.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
        for (int i = 0; i < frames; ++i) {
            if (in1[i] != 0.0f || in2[i] != 0.0f)
                heardInput.store(true, std::memory_order_relaxed);
        }
        if (passThrough) {
            std::memcpy(out1, in2, sizeof(float) * static_cast<size_t>(frames));
            std::memcpy(out2, auxToRight ? in1 : in2, sizeof(float) * static_cast<size_t>(frames));
        } else {
            for (int i = 0; i < frames; ++i)
                out1[i] = out2[i] = constant;
        }
        bool poison = poisonNextBlock.exchange(false, std::memory_order_relaxed);
        for (const int64_t at : poisonAtBlocks)
            poison = poison || at == static_cast<int64_t>(n);
        if (poison)
            state.store(std::numeric_limits<float>::quiet_NaN(), std::memory_order_relaxed);
        const float offset = state.load(std::memory_order_relaxed);
        if (offset != 0.0f) // NaN too
            for (int i = 0; i < frames; ++i)
                out1[i] += offset, out2[i] += offset;
    }
    void OnRenderNotFinite() override
    {
        resets.fetch_add(1);
        state.store(0.0f, std::memory_order_relaxed);
    }
    void OnMIDI(int, int, int, int) override {}
    void OnBufferSizeChanged(AudioIOBase* device) override
    {
        ++bufferChanges;
        lastBufferFrames = device->GetBufferFrames();
    }
    void OnAudioRouteChanged(AudioIOBase* device) override
    {
        ++routeChanges;
        device->GetInputRoute(lastInputRoute);
        device->GetOutputRoute(lastOutputRoute);
    }
    void OnAudioPlayWithoutRouteChange() override { ++playWithoutRouteChange; }
    void OnSessionBeginInterruption() override {}
    void OnInterAppAudioConnectionChanged(bool) override {}

    bool passThrough = true;
    bool auxToRight = false;
    float constant = 0.0f;
    // Blocks (counted from 0) at which the state turns NaN; set before the device starts.
    std::vector<int64_t> poisonAtBlocks;
    // Or the next block, set while the device runs.
    std::atomic<bool> poisonNextBlock{false};
    std::atomic<float> state{0.0f};
    std::atomic<int> resets{0};
    std::vector<int> blockFrames;
    std::atomic<size_t> blocks{0};
    std::atomic<uint64_t> totalFrames{0};
    std::atomic<bool> heardInput{false};
    int bufferChanges = 0;
    int lastBufferFrames = 0;
    int routeChanges = 0;
    int playWithoutRouteChange = 0;
    std::string lastInputRoute, lastOutputRoute;
};

} // namespace AudioIOTest

// The audio device's own share of each block: re-blocking, the input split and, for a
// sound card at 48 kHz, the conversion both ways, around a delegate that only copies.
// Reports the mean and the worst block against the block's deadline.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "MTK/AudioIO/NullAudioIO.h"
#include "Support/BlockTimer.h"

namespace {

class CopyDelegate : public AudioIOBaseDelegate {
public:
    void OnSamples(float*, float* in2, float* out1, float* out2, int frames, const void*) noexcept override
    {
        std::memcpy(out1, in2, sizeof(float) * static_cast<size_t>(frames));
        std::memcpy(out2, in2, sizeof(float) * static_cast<size_t>(frames));
    }
    void OnMIDI(int, int, int, int) override {}
    void OnBufferSizeChanged(AudioIOBase*) override {}
    void OnAudioRouteChanged(AudioIOBase*) override {}
    void OnAudioPlayWithoutRouteChange() override {}
    void OnSessionBeginInterruption() override {}
    void OnInterAppAudioConnectionChanged(bool) override {}
};

void RenderPath(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    const int block = static_cast<int>(state.range(1));
    AudioIOConfig config;
    config.kind = AudioIOConfig::Kind::Null;
    config.null.deviceRate = rate;
    NullAudioIO device(1, 2, config);
    CopyDelegate delegate;
    device.setDelegate(&delegate);
    device.SetBufferFrames(block);
    device.Unmute();
    device.Play();
    std::vector<float> in(static_cast<size_t>(block), 0.25f), left(static_cast<size_t>(block)),
        right(static_cast<size_t>(block));
    const float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {left.data(), right.data()};

    Bench::TimeEachIteration(state, Bench::BlockDeadline(block, rate), [&] {
        device.RenderBlock(inputs, 2, outputs, 2, block);
        benchmark::DoNotOptimize(left.data());
    });
}

BENCHMARK(RenderPath)->UseManualTime()->Args({44100, 128})->Args({44100, 130})->Args({48000, 128})->Args({48000, 256});

} // namespace

// The song player's render of one 128-frame block: a stereo song slowed to 0.75 and
// transposed by 1.5, with and without the voice canceller, looping so it never runs out.
// Only the render is timed (the streamer's loading belongs to the main thread); the worst
// block is reported as well as the mean, since a player hears the worst one.

#include "Application/Sources/Player/gpoAudioBuffer.h"
#include "Application/Sources/Player/gpoAudioFile.h"
#include "Application/Sources/Player/sxiOnePlayer.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string WriteSong()
{
    const auto path = std::filesystem::temp_directory_path() / "tonewell-player-bench.wav";
    constexpr int kFrames = 10 * 44100;
    gpoAudioBuffer samples;
    samples.AllocateAndUse(kFrames, 2);
    for (int i = 0; i < kFrames; ++i) {
        samples.data[0][i] =
            0.3f * std::sin(0.0627f * static_cast<float>(i)) + 0.1f * std::sin(0.31f * static_cast<float>(i));
        samples.data[1][i] =
            0.3f * std::sin(0.0627f * static_cast<float>(i)) - 0.1f * std::sin(0.17f * static_cast<float>(i));
    }
    gpoAudioFile file;
    file.OpenWrite(path.c_str(), 2);
    file.Write(samples);
    return path.string();
}

void BM_PlayerBlock(benchmark::State& state)
{
    static const std::string song = WriteSong();
    sxi::OnePlayer player;
    if (player.SetSource(song.c_str()) != 1) {
        state.SkipWithError("the song could not be written");
        return;
    }
    player.SetTimeRatio(0.75f);
    player.SetPitchRatio(1.5f);
    player.SetVoiceCancelerOn(state.range(0) != 0);
    player.SetLoopActive(0.0f, 1.0f);
    player.Play();
    std::vector<float> left(128), right(128);
    player.MixAudio(left.data(), right.data(), 128);
    Bench::BlockTimer timer(Bench::BlockDeadline(128));
    int blocks = 0;
    for (auto _ : state) {
        state.SetIterationTime(timer.Time([&] { player.MixAudio(left.data(), right.data(), 128); }));
        benchmark::DoNotOptimize(left.data());
        if (++blocks % 34 == 0) // the 0.1 s idle tick
            player.IdleLoad();
    }
    timer.Report(state);
}
BENCHMARK(BM_PlayerBlock)->Arg(0)->Arg(1)->ArgName("voice_cancel")->UseManualTime();

} // namespace

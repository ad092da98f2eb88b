// One 128-frame block of the whole studio through the engine bridge, each block timed by the
// block timer in wall time and in the render thread's own CPU time: eight audio tracks
// playing clips (the armed track through the full rig: four stomps, the high-gain amp and
// the cabinet), the drums channel and the master effects; and the live program's everyday
// state, nothing playing, only the armed track sounding, with the rig all on or all
// bypassed, which shows what the studio costs while nobody records or plays; and that state
// on the project the program itself starts with ("Untitled 1": eight tracks, the drums
// channel and the master effects at their factory settings), with a plucked note at the
// input, as the live measurement plays it: with warm caches, and with every block starting
// from caches written over, as a loaded machine leaves them between two audio callbacks.

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Engine/DspEngine.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Denormals/ScopedNoDenormals.h"
#include "Support/BlockTimer.h"
#include "engine/BenchRig.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBlock = 128;
constexpr int kTracks = 8;
constexpr int kClipFrames = 44100 * 10;

// A ten-second mono clip of a few partials, one per track.
void WriteClip(const juce::File& file, double frequency)
{
    juce::WavAudioFormat wav;
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), 44100.0, 1, 16, {}, 0));
    if (writer == nullptr)
        return;
    stream.release();
    juce::AudioBuffer<float> buffer(1, kClipFrames);
    for (int i = 0; i < kClipFrames; ++i)
        buffer.setSample(0, i, static_cast<float>(0.2 * std::sin(2.0 * M_PI * frequency * i / 44100.0)));
    writer->writeFromAudioSampleBuffer(buffer, 0, kClipFrames);
}

std::string Channel(int id, int type, const std::string& rest, const std::string& children = {})
{
    return "<PROCESSOR id=\"N" + std::to_string(id) + "\" name=\"Channel\" filterId=\"" + std::to_string(id) +
           "\" numChannels=\"2\" channelType=\"" + std::to_string(type) + "\" " + rest + ">" + children +
           "</PROCESSOR>";
}

// The channels of a new project, every track with one clip or none; track 0 armed with its
// rig on. Mixed, the tracks' sends and EQs are set; otherwise they stand as in a new project.
juce::File WriteProject(const juce::File& folder, bool clips, bool mixed)
{
    folder.getChildFile("Audio").createDirectory();
    const std::string mix = mixed ? "volumeFader=\"0.7273\" panSlider=\"0.5\" auxFader1=\"0.3\" auxFader2=\"0.3\""
                                    " eqLowKnob=\"0.6\" eqMidKnob=\"0.5\" eqHiKnob=\"0.4\" "
                                  : "volumeFader=\"0.7273\" panSlider=\"0.5\" auxFader1=\"0.0\" auxFader2=\"0.0\""
                                    " eqLowKnob=\"0.5\" eqMidKnob=\"0.5\" eqHiKnob=\"0.5\" ";
    std::string core;
    for (int t = 0; t < kTracks; ++t) {
        const auto name = "clip" + std::to_string(t) + ".wav";
        if (clips)
            WriteClip(folder.getChildFile("Audio").getChildFile(name), 110.0 * (t + 1));
        const std::string clip =
            !clips
                ? std::string()
                : "<AUDIOCLIP id=\"C" + std::to_string(t) + "\" name=\"c\" clipId=\"" + std::to_string(t + 1) +
                      "\" audioFile=\"" + name + "\" playStartSample=\"0\" waveStartSample=\"0\" waveEndSample=\"" +
                      std::to_string(kClipFrames) + "\" totalLength=\"" + std::to_string(kClipFrames) +
                      "\" amplitude=\"1.0\" fadeInSample=\"0\" fadeOutSample=\"" + std::to_string(kClipFrames) + "\"/>";
        core += Channel(9 + t, 9,
                        mix +
                            "inputMIDIConnection=\"6\" inputConnection=\"4\" outputConnection=\"7\""
                            " aux1outputConnection=\"7\" aux2outputConnection=\"7\" monitorButton=\"1\""
                            " monitorDuringPlayback=\"1\" recButton=\"" +
                            std::string(t == 0 ? "1" : "0") + "\" fxButton=\"" + (t == 0 ? "1" : "0") + "\"",
                        clip);
    }
    core += Channel(8, 19, mix + "outputConnection=\"7\" aux1outputConnection=\"7\" aux2outputConnection=\"7\"");
    core += Channel(7, 18, "outputConnection=\"5\"");
    core += Channel(6, 7, "inputMIDIConnection=\"3\"");
    core += Channel(5, 6, "outputConnectionName=\"0\" outputConnectionName2=\"1\"");
    core += Channel(4, 5, "inputConnectionName=\"0\" inputConnectionName2=\"1\"");
    core += Channel(3, 3, "") + Channel(2, 2, "") + Channel(1, 1, "");
    const auto file = folder.getChildFile("Song.daw");
    file.replaceWithText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DAWPROJECT id=\"P1\" name=\"Song\""
        " projectVersion=\"1.0.1\"><MAINGROUP id=\"M1\" name=\"Song\"><GROUP id=\"G1\" name=\"Playlist\""
        " lastClipId=\"0\" projectLength=\"3600\" playlistBpm=\"120\"/><GROUP id=\"G2\" name=\"Core\""
        " sampleRate=\"44100.0\">" +
        core + "</GROUP></MAINGROUP></DAWPROJECT>");
    return file;
}

struct StudioRun {
    bool tablet = true;
    bool playing = true;
    bool bypassed = false;
    bool antiAliased = true;
    // The program's own new project instead of the written one, and a plucked note at the
    // input instead of a steady tone.
    bool startupProject = false;
    // Every cache written over before each block.
    bool coldCaches = false;
};

// More than the machine's caches hold: written between blocks, it leaves a block's data in
// memory only.
constexpr std::size_t kEvictionBytes = 48u << 20;

// A low E plucked every two seconds: a few partials decaying over the note.
float Pluck(std::int64_t frame)
{
    const double t = static_cast<double>(frame % 88200) / 44100.0;
    double v = 0.0;
    for (int k = 1; k <= 4; ++k)
        v += std::sin(2.0 * M_PI * 82.41 * k * t) / k;
    return static_cast<float>(0.3 * v * std::exp(-3.0 * t));
}

void RunStudio(benchmark::State& state, const StudioRun& run)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    Platform::ScopedNoDenormals noDenormals;
    const auto folder = juce::File::createTempFile("studio-bench");
    folder.createDirectory();
    {
        auto defaults = Platform::UserDefaults::InMemory();
        DspEngine engine;
        BenchRig::Prepare(engine, kBlock, run.bypassed, 21, run.antiAliased);
        auto studio = std::make_unique<DawMultiTrax>(run.tablet, *defaults);
        auto* bridge = studio.get();
        bridge->SetTracksCount(kTracks);
        bridge->SetDspEngine(&engine);
        bridge->SetBufferSamples(kBlock);
        bridge->SetMonitorEnabledWhenArmed(true);
        engine.SetStudio(std::move(studio));
        std::unique_ptr<Vorn::DAW::Project> written;
        if (run.startupProject) {
            bridge->SetWorkingFolder((folder.getFullPathName() + "/").toRawUTF8());
            if (!bridge->DocumentNew("Untitled 1")) {
                state.SkipWithError("the new project could not be made");
                return;
            }
        } else {
            written = std::make_unique<Vorn::DAW::Project>(WriteProject(folder, run.playing, run.playing), ".daw");
            bridge->setCurrentProject(written.get());
            bridge->SetLoopPoints(0, kClipFrames - 44100);
            bridge->SetLoopActive(true);
        }
        if (run.playing)
            bridge->TransportPlay();

        std::vector<float> aux(kBlock), in(kBlock), left(kBlock), right(kBlock);
        std::vector<char> eviction(run.coldCaches ? kEvictionBytes : 0);
        Bench::BlockTimer timer(Bench::BlockDeadline(kBlock));
        std::int64_t frame = 0;
        for (auto _ : state) {
            for (int i = 0; i < kBlock; ++i)
                in[static_cast<std::size_t>(i)] =
                    run.startupProject ? Pluck(frame + i)
                                       : static_cast<float>(0.3 * std::sin(2.0 * M_PI * 82.41 *
                                                                           static_cast<double>(frame + i) / 44100.0));
            frame += kBlock;
            if (!eviction.empty()) {
                std::fill(eviction.begin(), eviction.end(), static_cast<char>(frame));
                benchmark::ClobberMemory();
            }
            state.SetIterationTime(timer.Time(
                [&] { engine.OnSamples(aux.data(), in.data(), left.data(), right.data(), kBlock, nullptr); }));
            benchmark::DoNotOptimize(left.data());
        }
        timer.Report(state);
        bridge->TransportStop();
        if (run.startupProject)
            bridge->DocumentClose();
        else
            bridge->setCurrentProject(nullptr);
        engine.SetStudio(nullptr);
    }
    folder.deleteRecursively();
}

void BM_StudioEightTracks(benchmark::State& state)
{
    const bool tablet = state.range(0) != 0;
    RunStudio(state, {tablet, true, false, true});
    state.SetLabel(tablet ? "eight-track master" : "four-track master");
}
BENCHMARK(BM_StudioEightTracks)->ArgName("tablet")->Arg(1)->Arg(0)->UseManualTime();

// The mixer as a new project has it and the rig without anti-aliasing, as the live program
// starts.
void BM_StudioIdleLive(benchmark::State& state)
{
    const bool bypassed = state.range(0) != 0;
    RunStudio(state, {true, false, bypassed, false});
    state.SetLabel(bypassed ? "rig bypassed" : "full rig");
}
BENCHMARK(BM_StudioIdleLive)->ArgName("bypassed")->Arg(1)->Arg(0)->UseManualTime();

} // namespace

// The live program's start-up, as the live measurement runs it: the rig bypassed, all on, and
// all on without anti-aliasing.
void StartupProject(benchmark::State& state, bool cold)
{
    const int rig = static_cast<int>(state.range(0));
    RunStudio(state, {true, false, rig == 0, rig != 2, true, cold});
    state.SetLabel(rig == 0 ? "rig bypassed" : rig == 1 ? "full rig" : "full rig, no anti-aliasing");
}
void BM_StudioStartupProject(benchmark::State& state) { StartupProject(state, false); }
BENCHMARK(BM_StudioStartupProject)->ArgName("rig")->Arg(0)->Arg(1)->Arg(2)->UseManualTime();
// Each block costs milliseconds of cache clearing: a fixed count of blocks.
void BM_StudioStartupProjectColdCaches(benchmark::State& state) { StartupProject(state, true); }
BENCHMARK(BM_StudioStartupProjectColdCaches)->ArgName("rig")->Arg(0)->Arg(1)->Arg(2)->Iterations(3000)->UseManualTime();

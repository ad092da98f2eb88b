// The studio's two periodic interface ticks: one 1/15-s meter refresh of a tablet channel
// strip (the track's level through the meter law onto the needle, the clip light) and one
// 0.04-s tick of the transport bar's silent metronome on a beat start (the blink re-aligned
// to the beat). Reports the mean and the worst; a frame's budget at 60 Hz is 16.7 ms.

#include "Application/Sources/Daw/Gui/ChannelStrip/AudioChannelStrip.h"
#include "Application/Sources/Daw/Gui/Transport/TransportViewController.h"
#include "Application/Sources/Recorder/FakeRecorderStudio.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Support/BlockTimer.h"
#include "Support/UI/FakeAppEngine.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrameBudget = 1.0 / 60;

void BM_TabletStripMeterTick(benchmark::State& state)
{
    Platform::VirtualClock clock;
    TestSupport::UI::FakeAppEngine engine;
    RecorderTest::FakeRecorderStudio studio;
    engine.recorderStudio = &studio;
    auto strip = std::make_shared<AudioChannelStrip>(3, ChannelStripViewController::Setup{true, false});
    strip->padMeter = std::make_shared<AnalogMeter>();
    strip->clipLed = Platform::UI::ImageView::make();
    strip->view();
    // A level that sweeps the whole law, clipping now and then.
    float level = 0;
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        level = level > 2.0f ? 0.05f : level * 1.07f + 0.01f;
        studio.tracks[3].level = level;
        studio.tracks[3].clips = level > 1.7f;
        strip->playTick();
    });
    if (!(strip->padMeter->value() >= 0))
        state.SkipWithError("the needle did not move");
}
BENCHMARK(BM_TabletStripMeterTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_VisualMetronomeTick(benchmark::State& state)
{
    Platform::VirtualClock clock;
    TestSupport::UI::FakeAppEngine engine;
    auto bar = std::make_shared<TransportViewController>(TransportViewController::Setup{true, false});
    bar->metronomeImage = Platform::UI::ImageView::make();
    bar->view();
    bar->metronomeLongPress();
    // Every tick lands on a beat start at a tempo that changes, so each re-aligns the blink.
    uint64_t beat = 0;
    float bpm = 120;
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        bpm = bpm >= 240 ? 55 : bpm + 1;
        engine.scriptBpm(bpm);
        engine.absoluteFrames = ++beat * static_cast<uint64_t>(2646000.0f / bpm);
        bar->syncMetronomeAnimation();
    });
    if (!bar->metronomeIsAnimating())
        state.SkipWithError("the metronome did not blink");
}
BENCHMARK(BM_VisualMetronomeTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

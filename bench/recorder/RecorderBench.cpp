// The recorder's periodic work on a tablet: one 1/15-s display tick with eight tracks
// playing (cursor, time wheels, needles, clip LEDs and the compressor meter) and the
// region it dirtied redrawn, and one 0.04-s tick of the reels. Reports the mean and the
// worst; the budget is well inside a 30 Hz frame.

#include "Application/Sources/Recorder/FakeRecorderStudio.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/Renderer.h"
#include "Platform/UI/Views/Window.h"
#include "Support/BlockTimer.h"
#include "Support/UI/FakeAppEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Platform::UI;

namespace {

constexpr double kTickBudget = 0.002;

struct TabletRecorder {
    TabletRecorder()
    {
        LayoutLoader::install(&loader);
        engine.recorderStudio = &studio;
        window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("pad")));
        window->rotateTo(InterfaceOrientation::LandscapeLeft, 0);
        recorder = std::make_shared<RecorderViewController>(RecorderViewController::Setup{true, false, nullptr});
        recorder->attachToMultitrax();
        window->setRootViewController(recorder);
        recorder->recorderVisible(true);
        recorder->hitPlay();
    }
    ~TabletRecorder() { LayoutLoader::install(nullptr); }

    Platform::VirtualClock clock;
    ImageStore images{imageFolders({}), true};
    LayoutLoader loader{layoutFolders({}), &images, false};
    TestSupport::UI::FakeAppEngine engine;
    RecorderTest::FakeRecorderStudio studio;
    std::shared_ptr<Window> window;
    std::shared_ptr<RecorderViewController> recorder;
};

void BM_RecorderDisplayTick(benchmark::State& state)
{
    TabletRecorder r;
    ImageContext context(r.window->bounds().size, 1.0f);
    Renderer::renderWindow(*r.window, context.canvas(), r.window->bounds());
    r.window->takeDirtyRegion();
    int tick = 0;
    Bench::TimeEachIteration(state, kTickBudget, [&] {
        // Eight takes play: the position moves a fifteenth of a second and every level changes.
        ++tick;
        r.studio.position += 2940;
        for (std::size_t i = 0; i < 8; ++i) {
            r.studio.tracks[i].level = static_cast<float>((tick * static_cast<int>(i + 3)) % 13) / 10.0f;
            r.studio.tracks[i].clips = r.studio.tracks[i].level > 1.0f;
        }
        r.studio.compressorGR = 0.5f + static_cast<float>(tick % 5) / 10.0f;
        r.recorder->playTick();
        Renderer::renderWindow(*r.window, context.canvas(), r.window->takeDirtyRegion());
    });
}
BENCHMARK(BM_RecorderDisplayTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same tick without the redraw: what the screen itself costs.
void BM_RecorderDisplayTickWork(benchmark::State& state)
{
    TabletRecorder r;
    int tick = 0;
    Bench::TimeEachIteration(state, kTickBudget, [&] {
        ++tick;
        r.studio.position += 2940;
        for (std::size_t i = 0; i < 8; ++i)
            r.studio.tracks[i].level = static_cast<float>((tick * static_cast<int>(i + 3)) % 13) / 10.0f;
        r.recorder->playTick();
    });
}
BENCHMARK(BM_RecorderDisplayTickWork)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RecorderTapeTick(benchmark::State& state)
{
    TabletRecorder r;
    ImageContext context(r.window->bounds().size, 1.0f);
    // The lever engaged: each tick moves the tape and both wheels.
    r.clock.advance(0.3);
    Renderer::renderWindow(*r.window, context.canvas(), r.window->bounds());
    r.window->takeDirtyRegion();
    Bench::TimeEachIteration(state, kTickBudget, [&] {
        r.clock.advance(PadTapeAnimation::kTickSeconds);
        Renderer::renderWindow(*r.window, context.canvas(), r.window->takeDirtyRegion());
    });
}
BENCHMARK(BM_RecorderTapeTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

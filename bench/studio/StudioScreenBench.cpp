// The studio screen on a tablet at zoom 250 with 8 tracks of 20 clips each, playing: one
// 0.05-s playhead tick (the cursor, auto-scroll, the ruler, the grid and the navigator as
// the scroll moves them), and one pinch step of the whole screen (content, ruler, grid and
// lanes laid out again). Reports the mean and the worst; a frame at 60 Hz is 16.7 ms.

#include "Application/Sources/Daw/Gui/TimeLine/TimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TracksScrollView.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "Application/Sources/Recorder/FakeRecorderStudio.h"
#include "DAW/EngineTestRig.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Views/Window.h"
#include "Support/BlockTimer.h"
#include "Support/TempFolder.h"
#include "Support/UI/FakeAppEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Platform::UI;

namespace {

constexpr double kFrameBudget = 1.0 / 60;

std::string Clips()
{
    std::string clips;
    for (long i = 0; i < 20; ++i)
        clips += "<AUDIOCLIP id=\"C" + std::to_string(i) +
                 "\" name=\"c\" clipId=\"1\" audioFile=\"a.wav\" "
                 "playStartSample=\"" +
                 std::to_string(i * 15 * 44100) + "\" playEndSample=\"" + std::to_string(i * 15 * 44100 + 10 * 44100) +
                 "\"/>";
    return clips;
}

struct TabletStudio {
    TabletStudio()
    {
        engine.recorderStudio = &bridge;
        std::vector<StudioTest::TrackSpec> specs(8);
        for (auto& spec : specs)
            spec.children = Clips();
        project = StudioTest::WriteProject(folder.Path(), StudioTest::ProjectXml(specs, true));
        studio.initEngine();
        studio.setNodesFactory(&nodes);
        studio.setProject(project.get());
        engine.studioEngineAnswer = &studio;
        window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("pad")));
        window->rotateTo(InterfaceOrientation::LandscapeLeft, 0);
        controller = std::make_shared<TimeLineViewController>(TimeLineDevice{Platform::DeviceIdiom::Pad}, manager);
        window->setRootViewController(controller);
        controller->timeLineVisible(true);
        // From the initial 11 to the largest zoom, in one step.
        controller->tracksScrollView()->setZoomScale(250.0f / 11);
        studio.getTransport()->play();
    }
    ~TabletStudio()
    {
        controller.reset();
        window.reset();
        engine.studioEngineAnswer = nullptr;
        studio.setProject(nullptr);
    }
    Platform::VirtualClock clock;
    TestSupport::UI::FakeAppEngine engine;
    TimeLineManager manager;
    RecorderTest::FakeRecorderStudio bridge;
    TestSupport::TempFolder folder;
    std::unique_ptr<Vorn::DAW::Project> project;
    Vorn::DAW::Engine studio;
    DawTest::TestNodes nodes{studio};
    std::shared_ptr<Window> window;
    std::shared_ptr<TimeLineViewController> controller;
};

void BM_StudioPlayheadTick(benchmark::State& state)
{
    TabletStudio s;
    auto& transport = *s.studio.getTransport();
    int frames = 0;
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        // The playhead moves 0.05 s; past the middle the view follows it.
        frames = frames > 300 * 44100 ? 0 : frames + 2205;
        transport.setPositionInFrames(frames);
        s.controller->timerFired();
    });
}
BENCHMARK(BM_StudioPlayheadTick)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StudioPinchStep(benchmark::State& state)
{
    TabletStudio s;
    auto& scroll = *s.controller->tracksScrollView();
    float scale = 1;
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        // Back and forth around the largest zoom, 2 % a step.
        scale = scale < 0.7f ? 1 : scale * 0.98f;
        scroll.setZoomScale(250.0f / 11 * scale);
    });
}
BENCHMARK(BM_StudioPinchStep)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

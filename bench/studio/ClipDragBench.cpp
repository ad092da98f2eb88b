// One drag event of a selected clip in the studio's tracks view on an 8-track project of 20
// clips a track: the finger's move through the window, the clip's pan, the snap to the grid,
// the row under the finger, the change of lane every other event and the clip's new frame.
// Reports the mean and the worst; a frame's budget at 60 Hz is 16.7 ms.

#include "Application/Sources/Daw/Gui/TimeLine/AudioClip.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTrack.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"
#include "Application/Sources/Daw/Nodes/ChannelFactory.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "DAW/Engine.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Views/DeviceProfile.h"
#include "Platform/UI/Views/Window.h"
#include "Support/BlockTimer.h"
#include "Support/TempFolder.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeTimeLineViewController.h"

#include <benchmark/benchmark.h>

using namespace Platform::UI;

namespace {

constexpr double kFrameBudget = 1.0 / 60;

std::string Clips()
{
    std::string clips;
    for (long i = 0; i < 20; ++i) {
        const auto start = std::to_string(i * 30 * 44100), end = std::to_string(i * 30 * 44100 + 20 * 44100);
        clips += "<AUDIOCLIP id=\"C" + std::to_string(i) + "\" name=\"c\" clipId=\"" + std::to_string(i + 1) +
                 "\" audioFile=\"take.wav\" playStartSample=\"" + start + "\" playEndSample=\"" + end +
                 "\" waveStartSample=\"0\" waveEndSample=\"882000\" totalLength=\"882000\" fadeInSample=\"0\""
                 " fadeOutSample=\"882000\"/>";
    }
    return clips;
}

void BM_ClipDragEventOfEightTracks(benchmark::State& state)
{
    Platform::VirtualClock clock;
    TestSupport::UI::FakeAppEngine engine;
    TestSupport::TempFolder folder;
    TimeLineManager manager;
    manager.setGridActive(true);
    auto tracks = ScrollView::make({0, 0, 768, 600});
    tracks->setContentSize({3600, 600}); // 10 points a second
    manager.setTimeLineScrollView(tracks);

    std::vector<StudioTest::TrackSpec> specs(8);
    for (auto& spec : specs)
        spec.children = Clips();
    auto project = StudioTest::WriteProject(folder.Path(), StudioTest::ProjectXml(specs, true));
    ChannelFactory factory;
    Vorn::DAW::Engine studio;
    studio.initEngine();
    factory.setEngine(&studio);
    studio.setNodesFactory(&factory);
    studio.init(44100.0, 256, 2, 2);
    studio.setProject(project.get());
    engine.studioEngineAnswer = &studio;

    auto window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("pad")));
    TestSupport::UI::FakeTimeLineViewController fake;
    auto controller = std::make_shared<TimeLineTracksViewController>(fake, manager);
    controller->view()->setFrame({0, 0, 768, 9 * 70});
    window->addSubview(controller->view());
    controller->createTracks();
    controller->rebuildTracks();
    window->layoutIfNeeded();

    auto& clip = *controller->audioLaneAt(1)->clips().at(1);
    controller->clipSelectionChanged(true, clip);
    const Point grab = clip.convertPointTo({100, 20}, nullptr);
    window->touchBegan(0, grab);
    clock.advance(0.02);
    window->touchMoved(0, {grab.x, grab.y + 20});
    clock.advance(0.02);
    window->touchMoved(0, {grab.x + 50, grab.y + 20});
    if (clip.startSample == 30.0f * 44100)
        state.SkipWithError("the drag did not reach the clip");
    // Right and back a point an event, crossing between rows 1 and 2 every event.
    float dx = 0, step = 1;
    int event = 0;
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        dx += step;
        if (dx <= 0 || dx >= 200)
            step = -step;
        clock.advance(1.0 / 120);
        window->touchMoved(0, {grab.x + dx, grab.y + 20 + ((++event % 2) != 0 ? 70.0f : 0.0f)});
    });
    // Still dragged: the last event put the clip on the row under the finger.
    const auto* lastRow = controller->audioLaneAt(event % 2 != 0 ? 2 : 1);
    if (clip.superview().get() != lastRow)
        state.SkipWithError("the clip stopped following the finger");
    window->touchCancelled(0);
    engine.studioEngineAnswer = nullptr;
    controller.reset();
    studio.setProject(nullptr);
}
BENCHMARK(BM_ClipDragEventOfEightTracks)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

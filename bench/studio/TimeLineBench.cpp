// The timeline's work on every drag and scroll event: a snap at the deepest zoom of a
// 360-second project at 120 BPM (sixteenths over 115,200 steps), and one scroll step of the
// ruler and the grid at zoom 1, 11 and 250. The budget is well inside a 60 Hz frame: 1 ms.
// Reports the mean and the worst.

#include "Application/Sources/Daw/Gui/TimeLine/GridView.h"
#include "Application/Sources/Daw/Gui/TimeLine/RulerView.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "DAW/Transport.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Support/BlockTimer.h"
#include "Support/UI/FakeAppEngine.h"

#include <benchmark/benchmark.h>

using namespace Platform::UI;

namespace {

constexpr double kEventBudget = 0.001;
// The tracks area at zoom 1.
constexpr float kZoomOneWidth = 1000;
constexpr float kViewWidth = 1000;

struct Timeline {
    explicit Timeline(float zoom)
    {
        tracks->setContentSize({kZoomOneWidth * zoom, 600});
        manager.setTimeLineScrollView(tracks);
    }
    TestSupport::UI::FakeAppEngine engine;
    TimeLineManager manager;
    std::shared_ptr<ScrollView> tracks = ScrollView::make({0, 0, kViewWidth, 600});
};

void BM_SnapAtZoom250(benchmark::State& state)
{
    Timeline timeline(250);
    const float samples = 360.0f * 44100.0f;
    float sample = 0;
    Bench::TimeEachIteration(state, kEventBudget, [&] {
        // A drag sweeps the whole project, a few hundred samples per event.
        sample = sample > samples ? -3000.0f : sample + 733.3f;
        benchmark::DoNotOptimize(timeline.manager.getSnappedSample(sample));
    });
}
BENCHMARK(BM_SnapAtZoom250)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ScrollStepOfRulerAndGrid(benchmark::State& state)
{
    const auto zoom = static_cast<float>(state.range(0));
    Timeline timeline(zoom);
    Vorn::DAW::Transport transport;
    auto ruler = RulerView::make(timeline.manager, transport, true, Rect(0, 0, kViewWidth, 48));
    auto grid = GridView::make(timeline.manager, Rect(0, 0, kViewWidth, 600));
    const float content = kZoomOneWidth * zoom;
    ruler->setVisibleWidth(content);
    grid->setVisibleWidth(content);
    float x = 0;
    Bench::TimeEachIteration(state, kEventBudget, [&] {
        // One scroll event, and back to the start at the end of the content.
        x = x + kViewWidth > content ? 0 : x + 37;
        ruler->setVisibleX(x);
        grid->setVisibleX(x);
        ruler->updateView();
        grid->updateView();
    });
}
BENCHMARK(BM_ScrollStepOfRulerAndGrid)->Arg(1)->Arg(11)->Arg(250)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

// One 0.04 s meter tick of the tablet main screen: the engine's three meter values read and
// shown, and the region they dirtied redrawn (the budget: well inside one 30 Hz frame,
// 1 ms). Reports the mean and the worst.

#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Views/Renderer.h"
#include "Support/BlockTimer.h"
#include "Support/UI/MainScreenSetUp.h"

#include <benchmark/benchmark.h>

using namespace Platform::UI;

namespace {

constexpr double kMeterTickBudget = 0.001;

void BM_MainScreenMeterTick(benchmark::State& state)
{
    Platform::VirtualClock clock;
    StartedMainScreen screen;
    auto& engine = screen.engine;
    auto& window = screen.window;
    auto& main = screen.main;
    main->displayInOutMeters(true);
    ImageContext context(window->bounds().size, 1.0f);
    Renderer::renderWindow(*window, context.canvas(), window->bounds());
    window->takeDirtyRegion();
    int tick = 0;
    Bench::TimeEachIteration(state, kMeterTickBudget, [&] {
        // A guitar's level moves every tick: each meter shows another value.
        ++tick;
        for (int i = 0; i < 3; ++i)
            engine.meters[i] = static_cast<float>((tick * (i + 3)) % 11) / 10.0f;
        main->metersTimerCallback();
        Renderer::renderWindow(*window, context.canvas(), window->takeDirtyRegion());
    });
    main->displayInOutMeters(false);
}
BENCHMARK(BM_MainScreenMeterTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

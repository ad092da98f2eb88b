// One 0.04 s tuner readout tick of the phone's tools page: the engine's note and cents read,
// the panel's bar and arrows and the main screen's mini tuner stepped, and the regions they
// dirtied on the panel and the main screen redrawn (the budget: well inside one 30 Hz frame,
// 1 ms). The reading swings across the scale, so the bars glide every tick. Reports the mean
// and the worst.

#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Views/Renderer.h"
#include "Support/BlockTimer.h"
#include "Support/UI/MainScreenSetUp.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Platform::UI;

namespace {

constexpr double kReadoutTickBudget = 0.001;

void BM_ToolsTunerReadoutTick(benchmark::State& state)
{
    Platform::VirtualClock clock;
    StartedMainScreen screen({.model = "phone", .edition = "tonewellfull", .prepareEngine = [](auto& fake) {
                                  fake.defaults->SetBool(MainViewController::kSlideForMoreViewedKey, true);
                              }});
    auto& engine = screen.engine;
    auto& window = screen.window;
    auto& main = screen.main;
    main->selectorTouched(MainViewController::kToolsPage);
    clock.advance(1);
    auto& tools = *main->tools;
    tools.tunerRemoteTrigger();
    engine.basicTunerNote = "E";
    ImageContext context(window->bounds().size, 2.0f);
    Renderer::renderWindow(*window, context.canvas(), window->bounds());
    window->takeDirtyRegion();
    int tick = 0;
    Bench::TimeEachIteration(state, kReadoutTickBudget, [&] {
        ++tick;
        engine.basicTunerCents = static_cast<float>(40.0 * std::sin(tick * 0.3));
        tools.animationTick();
        Renderer::renderWindow(*window, context.canvas(), window->takeDirtyRegion());
    });
    tools.tunerRemoteTrigger();
}
BENCHMARK(BM_ToolsTunerReadoutTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

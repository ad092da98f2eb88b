// One 0.04 s tuner readout tick of the phone's tools page: the engine's note and cents read,
// the panel's bar and arrows and the main screen's mini tuner stepped, and the regions they
// dirtied on the panel and the main screen redrawn (the budget: well inside one 30 Hz frame,
// 1 ms). The reading swings across the scale, so the bars glide every tick. Reports the mean
// and the worst.

#include "Application/Sources/Editions/ProductUI.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/MainScreen/MainViewController.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Views/Renderer.h"
#include "Platform/UI/Views/Window.h"
#include "Support/BlockTimer.h"
#include "Support/UI/FakeAppEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Platform::UI;

namespace {

constexpr double kReadoutTickBudget = 0.001;

void BM_ToolsTunerReadoutTick(benchmark::State& state)
{
    Platform::VirtualClock clock;
    TestSupport::UI::FakeAppEngine engine;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts(sink);
    engine.alertsTarget = &alerts;
    engine.defaults->SetBool(MainViewController::kSlideForMoreViewedKey, true);
    const auto device = *Platform::DeviceInfo::Named("phone");
    const ProductUI product(std::string(BundleInfo::kIdentifierPrefix) + "tonewellfull", device);
    auto window = Window::make(DeviceProfile::fromDevice(device));
    auto main = MainViewController::create(product);
    window->setRootViewController(main);
    main->recorder->onDrumEngineSoundsLoaded(nullptr); // the splash goes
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
    window->setRootViewController(nullptr);
}
BENCHMARK(BM_ToolsTunerReadoutTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

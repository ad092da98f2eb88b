// One 0.04 s meter tick of the tablet main screen: the engine's three meter values read and
// shown, and the region they dirtied redrawn (the budget: well inside one 30 Hz frame,
// 1 ms). Reports the mean and the worst.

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

using namespace Platform::UI;

namespace {

constexpr double kMeterTickBudget = 0.001;

void BM_MainScreenMeterTick(benchmark::State& state)
{
    Platform::VirtualClock clock;
    TestSupport::UI::FakeAppEngine engine;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts(sink);
    engine.alertsTarget = &alerts;
    const auto device = *Platform::DeviceInfo::Named("pad");
    const ProductUI product(std::string(BundleInfo::kIdentifierPrefix) + "tonewellpadfull", device);
    auto window = Window::make(DeviceProfile::fromDevice(device));
    auto main = MainViewController::create(product);
    window->setRootViewController(main);
    main->recorder->onDrumEngineSoundsLoaded(nullptr); // the splash goes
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
    window->setRootViewController(nullptr);
}
BENCHMARK(BM_MainScreenMeterTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

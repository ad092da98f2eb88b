// One studio tick of the full tuner on the tall phone screen: three cents readings drained
// from the engine's queue, the 270-point trace drawn with its glow, and the dirtied region
// redrawn. The budget: most of a 60 Hz frame left free, so at most half of it (8.3 ms).
// Reports the mean and the worst.

#include "Application/Sources/Pitchwise/PitchwiseStudioViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseViewController.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Renderer.h"
#include "Platform/UI/Views/Window.h"
#include "Support/BlockTimer.h"
#include "Support/UI/FakeAppEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Platform::UI;

namespace {

constexpr double kStudioTickBudget = 1.0 / 60.0 / 2.0;

void BM_StudioTunerTick(benchmark::State& state)
{
    Platform::VirtualClock clock;
    TestSupport::UI::FakeAppEngine engine;
    engine.tunerActive = true;
    registerWidgetClasses(ClassRegistry::shared());
    PitchwiseViewController::registerClasses(ClassRegistry::shared());
    const auto device = *Platform::DeviceInfo::Named("phone");
    auto window = Window::make(DeviceProfile::fromDevice(device));
    auto tuner = std::make_shared<PitchwiseViewController>(nullptr, 568.0f);
    tuner->view()->setFrame(Rect(0, 0, 320, 536));
    window->addSubview(tuner->view());
    tuner->setStudioMode();
    auto& studio = *tuner->studioPanel();
    studio.setWaveMode(false);
    // A full history first, so every tick draws the whole trace.
    for (int i = 0; i < 270; ++i)
        studio.seismographView->plotView()->addDot(static_cast<float>(std::sin(i * 0.05) * 30.0));
    ImageContext context(window->bounds().size, 2.0f);
    Renderer::renderWindow(*window, context.canvas(), window->bounds());
    window->takeDirtyRegion();
    int tick = 0;
    Bench::TimeEachIteration(state, kStudioTickBudget, [&] {
        ++tick;
        for (int i = 0; i < 3; ++i)
            engine.centsQueue.push_back(static_cast<float>(std::sin((tick * 3 + i) * 0.05) * 0.3));
        studio.updateAnimation(true, "A", 4, 1.0f);
        Renderer::renderWindow(*window, context.canvas(), window->takeDirtyRegion());
    });
    tuner->closePressed(nullptr);
}
BENCHMARK(BM_StudioTunerTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

// A model switch on a tablet for the heaviest amp panel: from the unit's delayed action
// (the two 0.1 s delays left out) to the new panel drawn, against one 30 Hz frame (33 ms).
// Each iteration switches between the two high-gain amps. Reports the mean and the worst.

#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Units/AmpViewController.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Views/Renderer.h"
#include "GeneratedArt.h"
#include "Support/BlockTimer.h"
#include "Support/UI/FakeAppEngine.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Platform::UI;

namespace {

constexpr double kFrameBudget = 1.0 / 30.0;
constexpr int kPowerball = 24, kDunmarr = 25;

void BM_TabletAmpModelSwitch(benchmark::State& state)
{
    const Bench::GeneratedArt art(true, "rig-bench-frames");
    Platform::VirtualClock clock;
    TestSupport::UI::FakeAppEngine engine;
    auto product = std::make_shared<ProductUI>("tonewellpadfull", *Platform::DeviceInfo::Named("pad"));
    auto amp = std::make_shared<AmpViewController>();
    amp->initUnit(5, {0, 0}, product);
    amp->view();
    amp->selectStompAmp(kDunmarr);
    if (!art.loaded(state))
        return;
    ImageContext context(amp->view()->bounds().size, 1.0f);
    int model = kPowerball;
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        amp->delayedSelectorTouched(model);
        Renderer::render(*amp->view(), context.canvas());
        model = model == kPowerball ? kDunmarr : kPowerball;
    });
}
BENCHMARK(BM_TabletAmpModelSwitch)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// Loading and first drawing the heaviest amp panel on a tablet, against one 30 Hz frame
// (33 ms): with its knob frames already mapped, and with the frame files still to write
// (the first use after an art update). Each reports the mean and the worst.

#include "Application/Sources/Units/StompAmpModule.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Views/Renderer.h"
#include "Application/Sources/Units/RigScreenClasses.h"
#include "GeneratedArt.h"
#include "Support/BlockTimer.h"
#include "Support/UI/FakeAppEngine.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Platform::UI;

namespace {

constexpr double kFrameBudget = 1.0 / 30.0;

void loadAndDraw(benchmark::State& state, bool framesToWrite)
{
    const Bench::GeneratedArt art(true, "powerball-bench");
    TestSupport::UI::FakeAppEngine engine;
    ImageContext context({1000, 280}, 1.0f);
    const auto once = [&] {
        if (framesToWrite) {
            UXSharedMappedImages::shared().flushCache();
            for (const auto& file : std::filesystem::directory_iterator(art.frames()))
                std::filesystem::remove(file.path());
        }
        auto panel = RigScreens::createPanel("AmpEnglPowerball");
        panel->initWithNibName("iPad_AmpEnglPowerball");
        Renderer::render(*panel->view(), context.canvas());
    };
    once();
    if (art.loaded(state))
        Bench::TimeEachIteration(state, kFrameBudget, once);
}

void BM_TabletPowerballLoadFramesMapped(benchmark::State& state) { loadAndDraw(state, false); }
void BM_TabletPowerballLoadFramesToWrite(benchmark::State& state) { loadAndDraw(state, true); }
BENCHMARK(BM_TabletPowerballLoadFramesMapped)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabletPowerballLoadFramesToWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// One display-link tick of a panel's live reading: the engine read, the meter or light set,
// and the changed view drawn again. The pitch-correction meter ticks every second refresh,
// the phaser's light every refresh; both against one 60 Hz frame (16.7 ms). Reports the
// mean and the worst.

#include "Application/Sources/Stomps/StompLiveLightPanels.h"
#include "Application/Sources/Stomps/StompPitchFix.h"
#include "Platform/RunLoop/VirtualClock.h"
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

constexpr double kFrame = 1.0 / 60.0;

template <typename Panel, typename Reading>
void tickOf(benchmark::State& state, const char* className, bool signedReading, int interval, Reading changed)
{
    // The generated layouts carry the meter and the lights the panels poll into.
    const Bench::GeneratedArt art(false, "tick-bench-frames");
    Platform::VirtualClock clock;
    TestSupport::UI::FakeAppEngine engine;

    auto panel = std::dynamic_pointer_cast<Panel>(RigScreens::createPanel(className));
    panel->initWithNibName(panel->moduleNibName());
    const auto view = panel->view();
    const auto shown = changed(*panel);
    // The reading is the model's the panel's catalogue row names.
    const int effect = panel->row() ? panel->row()->model : 0;
    if (!art.loaded(state))
        return;
    if (!shown) {
        state.SkipWithError("the generated layout has no view for the reading; build the art first");
    } else {
        ImageContext context(shown->bounds().size, 1.0f);
        int step = 0;
        Bench::TimeEachIteration(state, kFrame, [&] {
            // A reading that changes every tick, so that every tick redraws.
            engine.effectData[{effect, 0}] =
                signedReading ? static_cast<float>(step % 101 - 50) : static_cast<float>(step % 64) / 63.0f;
            ++step;
            clock.advance(interval * kFrame);
            Renderer::render(*shown, context.canvas());
        });
    }
}

void BM_PitchFixMeterTick(benchmark::State& state)
{
    tickOf<StompPitchFix>(state, "StompPitchFix", true, StompPitchFix::kMeterFrameInterval,
                          [](StompPitchFix& panel) -> View* { return panel.correctionLevel().get(); });
}
BENCHMARK(BM_PitchFixMeterTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PhaserLightTick(benchmark::State& state)
{
    tickOf<StompDravelPhaser>(state, "StompDravelPhaser", false, 1,
                              [](StompDravelPhaser& panel) -> View* { return panel.blueSpeedLight().get(); });
}
BENCHMARK(BM_PhaserLightTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

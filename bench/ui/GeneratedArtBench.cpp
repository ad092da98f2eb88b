// The generated art on screen, against one 30 Hz frame (33 ms): the heaviest tablet rig
// (four stomp panels and the amp, loaded from the generated layouts) drawn whole at window
// scale 1, and one meter tick over a generated level strip. Each reports the mean and the
// worst.

#include "PanelStandIns.h"

#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Renderer.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

using namespace Platform::UI;

namespace {

// The whole rig gets a full 30 Hz frame, about 33.3 ms; the meter tick gets 1 ms, so it takes only
// a small share of that frame.
constexpr double kFrameBudget = 1.0 / 30.0, kMeterTickBudget = 0.001;

const std::filesystem::path kGenerated = generatedResources();

void BM_TabletRigFrame(benchmark::State& state)
{
    LayoutView::registerPanelStandIns(ClassRegistry::shared());
    ImageStore images({kGenerated / "images"}, true);
    // The loader holds on to the address of images, so the store is declared first and is
    // destroyed after it.
    LayoutLoader loader({kGenerated / "layouts"}, &images, true);
    auto screen = View::make(Rect(0, 0, 1024, 768));
    // Keeps every owner alive through the timed drawing; when the vector grows only the pointers
    // move, so a reference given to the loader stays good.
    std::vector<std::shared_ptr<Responder>> owners;
    const std::pair<const char*, Rect> units[] = {{"StompGraphicEQ", Rect(12, 0, 200, 300)},
                                                  {"StompChoir", Rect(212, 0, 200, 300)},
                                                  {"CorvaneStompDistWah", Rect(412, 0, 200, 300)},
                                                  {"StompTapeEcho", Rect(612, 0, 200, 300)},
                                                  {"iPad_AmpEnglPowerball", Rect(12, 330, 1000, 280)}};
    for (const auto& [name, frame] : units) {
        // rfind from position 0 is a prefix test: iPad_AmpEnglPowerball gets AmpBase, the four
        // Stomp names get StompAmpModule.
        const char* owner = std::string(name).rfind("iPad_Amp", 0) == 0 ? "AmpBase" : "StompAmpModule";
        owners.push_back(ClassRegistry::shared().create(owner));
        auto loaded = loader.load(name, *owners.back());
        // Stops before the timing loop, so a rig with a panel absent never reports a time.
        if (!loaded.ok()) {
            state.SkipWithError(("no generated layout " + std::string(name) + "; build the art first").c_str());
            return;
        }
        loaded.root->setFrame(frame);
        screen->addSubview(loaded.root);
    }
    ImageContext context(screen->bounds().size, 1.0f);
    Bench::TimeEachIteration(state, kFrameBudget, [&] { Renderer::render(*screen, context.canvas()); });
}
BENCHMARK(BM_TabletRigFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MeterTickOverGeneratedStrip(benchmark::State& state)
{
    ImageStore images({kGenerated / "images"}, true);
    const Image strip = images.named("LevelMeterFullFirstFilm.png");
    if (strip.isNull()) {
        state.SkipWithError("no generated level strip; build the art first");
        return;
    }
    const Size size = strip.size();
    auto meter = View::make(Rect(0, 0, size.width, size.height));
    // Without clipping the whole strip would be drawn at every level, since lit keeps its full
    // size.
    meter->setClipsToBounds(true);
    auto lit = ImageView::make(strip);
    meter->addSubview(lit);
    ImageContext context(size, 2.0f);
    int level = 0;
    constexpr int kSegments = 24;
    Bench::TimeEachIteration(state, kMeterTickBudget, [&] {
        // The lit part grows from the bottom, one segment a tick, and falls back.
        level = (level + 1) % (kSegments + 1);
        const float shown = size.height * static_cast<float>(level) / kSegments;
        lit->setFrame(Rect(0, 0, size.width, size.height));
        // Moving the bounds' origin down selects the strip's bottom part: at level 6 of 24 a strip
        // 240 high shows 60, from y = 180 to 240.
        meter->setBounds(Rect(0, size.height - shown, size.width, shown));
        Renderer::render(*meter, context.canvas());
    });
}
BENCHMARK(BM_MeterTickOverGeneratedStrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

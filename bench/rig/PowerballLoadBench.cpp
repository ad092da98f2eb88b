// Loading and first drawing the heaviest amp panel on a tablet, against one 30 Hz frame
// (33 ms): with its knob frames already mapped, and with the frame files still to write
// (the first use after an art update). Each reports the mean and the worst.

#include "Application/Sources/Units/RigScreenClasses.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/Renderer.h"
#include "Support/BlockTimer.h"
#include "Support/UI/FakeAppEngine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace Platform::UI;

namespace {

constexpr double kFrameBudget = 1.0 / 30.0;

void loadAndDraw(benchmark::State& state, bool framesToWrite)
{
    RigScreens::ensureClassesRegistered();
    const auto generated = generatedResources();
    ImageStore images({generated / "images"}, true);
    LayoutLoader loader({generated / "layouts"}, &images, true);
    std::vector<std::string> faults;
    loader.setErrorHandler([&faults](const std::string& line) { faults.push_back(line); });
    LayoutLoader::install(&loader);
    TestSupport::UI::FakeAppEngine engine;
    const auto frames = std::filesystem::temp_directory_path() / ("powerball-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(frames);
    const UXImageSources previous = UXSharedMappedImages::shared().sources();
    UXImageSources sources;
    sources.imageFolders = {generated / "images"};
    sources.frameFiles = {frames, frames};
    UXSharedMappedImages::shared().setSources(sources);
    ImageContext context({1000, 280}, 1.0f);
    const auto once = [&] {
        if (framesToWrite) {
            UXSharedMappedImages::shared().flushCache();
            for (const auto& file : std::filesystem::directory_iterator(frames))
                std::filesystem::remove(file.path());
        }
        auto panel = RigScreens::createPanel("AmpEnglPowerball");
        panel->initWithNibName("iPad_AmpEnglPowerball");
        Renderer::render(*panel->view(), context.canvas());
    };
    once();
    if (!faults.empty()) {
        state.SkipWithError(("no generated layouts (" + faults.front() + "); build the art first").c_str());
    } else {
        Bench::TimeEachIteration(state, kFrameBudget, once);
    }
    UXSharedMappedImages::shared().flushCache();
    UXSharedMappedImages::shared().setSources(previous);
    std::filesystem::remove_all(frames);
    LayoutLoader::install(nullptr);
}

void BM_TabletPowerballLoadFramesMapped(benchmark::State& state) { loadAndDraw(state, false); }
void BM_TabletPowerballLoadFramesToWrite(benchmark::State& state) { loadAndDraw(state, true); }
BENCHMARK(BM_TabletPowerballLoadFramesMapped)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabletPowerballLoadFramesToWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

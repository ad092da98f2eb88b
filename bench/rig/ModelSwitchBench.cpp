// A model switch on a tablet for the heaviest amp panel: from the unit's delayed action
// (the two 0.1 s delays left out) to the new panel drawn, against one 30 Hz frame (33 ms).
// Each iteration switches between the two high-gain amps. Reports the mean and the worst.

#include "Application/Sources/Editions/ProductUI.h"
#include "Application/Sources/Units/AmpViewController.h"
#include "Application/Sources/Units/RigScreenClasses.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/RunLoop/VirtualClock.h"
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
constexpr int kPowerball = 24, kDunmarr = 25;

void BM_TabletAmpModelSwitch(benchmark::State& state)
{
    RigScreens::ensureClassesRegistered();
    const auto generated = generatedResources();
    Platform::VirtualClock clock;
    ImageStore images({generated / "images"}, true);
    LayoutLoader loader({generated / "layouts"}, &images, true);
    std::vector<std::string> faults;
    loader.setErrorHandler([&faults](const std::string& line) { faults.push_back(line); });
    LayoutLoader::install(&loader);
    TestSupport::UI::FakeAppEngine engine;
    // Frame files of the knob films go to a folder of the run's own.
    const auto frames = std::filesystem::temp_directory_path() / ("rig-bench-frames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(frames);
    const UXImageSources previous = UXSharedMappedImages::shared().sources();
    UXImageSources sources;
    sources.imageFolders = {generated / "images"};
    sources.frameFiles = {frames, frames};
    UXSharedMappedImages::shared().setSources(sources);
    auto product = std::make_shared<ProductUI>("tonewellpadfull", *Platform::DeviceInfo::Named("pad"));
    auto amp = std::make_shared<AmpViewController>();
    amp->initUnit(5, {0, 0}, product);
    amp->view();
    amp->selectStompAmp(kDunmarr);
    if (!faults.empty()) {
        state.SkipWithError(("no generated layouts (" + faults.front() + "); build the art first").c_str());
        UXSharedMappedImages::shared().setSources(previous);
        LayoutLoader::install(nullptr);
        return;
    }
    ImageContext context(amp->view()->bounds().size, 1.0f);
    int model = kPowerball;
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        amp->delayedSelectorTouched(model);
        Renderer::render(*amp->view(), context.canvas());
        model = model == kPowerball ? kDunmarr : kPowerball;
    });
    amp.reset();
    UXSharedMappedImages::shared().flushCache();
    UXSharedMappedImages::shared().setSources(previous);
    std::filesystem::remove_all(frames);
    LayoutLoader::install(nullptr);
}
BENCHMARK(BM_TabletAmpModelSwitch)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

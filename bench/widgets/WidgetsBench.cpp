// The widget kit's costs that a player feels, with the mean and the worst: one knob drag step
// (the new value, the mapped frame swapped in, the dirty region redrawn), and binding the 16
// knobs of a panel to one shared 64-frame matrix, on first use (the frame file written) and
// once the file exists.

#include "MTK/Nxux/Widgets/UXKnob.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"

#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Views/DeviceProfile.h"
#include "Platform/UI/Views/Renderer.h"
#include "Platform/UI/Views/Window.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

using namespace Platform::UI;

namespace {

constexpr const char* kSample = "ChorusDialsFilmFirst.png";
constexpr const char* kMatrix = "ChorusDialsFilmFirstFilm_hv.png";

// Frame files go to a private Caches folder, removed at the end.
struct Caches {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("widgets-bench-" + std::to_string(::getpid()));
    Caches()
    {
        UXImageSources sources = UXImageSources::fromEnvironment();
        sources.imageFolders = {generatedResources() / "images"};
        sources.frameFiles = {{}, folder};
        UXSharedMappedImages::shared().setSources(sources);
        UXSharedMappedImages::shared().flushCache();
    }
    ~Caches()
    {
        UXSharedMappedImages::shared().flushCache();
        std::filesystem::remove_all(folder);
    }
};

// A drag step and a binding are each judged against one 30 Hz frame.
constexpr double kFrameBudget = 1.0 / 30.0;

void BM_KnobDragStep(benchmark::State& state)
{
    Caches caches;
    Platform::VirtualClock clock;
    auto window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("pad")));
    auto knob = std::make_shared<UXKnob>();
    knob->setFrame(Rect(100, 100, 48, 48));
    window->addSubview(knob);
    knob->setUseMappedImagesMatrix(UXSharedMappedImages::shared().mappedFromSample(kSample, kMatrix, false));
    if (!knob->useMappedImagesMatrix()) {
        state.SkipWithError("no generated dial film; build the art first");
        return;
    }
    ImageContext context(window->bounds().size, 1.0f);
    Renderer::renderWindow(*window, context.canvas(), window->bounds());
    window->takeDirtyRegion();
    float y = 124;
    window->touchBegan(0, {124, y});
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        // Up two points a step (one frame), back down at the top of the travel.
        y = knob->position() >= 63 ? 124 + 130 : y - 2;
        window->touchMoved(0, {124, y});
        const Rect dirty = window->takeDirtyRegion();
        Renderer::renderWindow(*window, context.canvas(), dirty);
    });
    window->touchEnded(0, {124, y});
}
BENCHMARK(BM_KnobDragStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

void bindSixteen(benchmark::State& state, bool fileExists)
{
    Caches caches;
    std::vector<std::shared_ptr<UXKnob>> knobs(16);
    for (auto& knob : knobs)
        knob = std::make_shared<UXKnob>();
    if (fileExists && !UXSharedMappedImages::shared().mappedFromSample(kSample, kMatrix, false)) {
        state.SkipWithError("no generated dial film; build the art first");
        return;
    }
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        UXSharedMappedImages::shared().flushCache();
        if (!fileExists)
            std::filesystem::remove(caches.folder / (std::string(kSample) + ".bin"));
        for (auto& knob : knobs) {
            knob->resetBoundFilmStrip();
            knob->setUseMappedImagesMatrix(UXSharedMappedImages::shared().mappedFromSample(kSample, kMatrix, false));
            knob->displaceFilmForCurrentValue();
        }
    });
}

void BM_BindSixteenKnobsFirstUse(benchmark::State& state) { bindSixteen(state, false); }
void BM_BindSixteenKnobsCached(benchmark::State& state) { bindSixteen(state, true); }
BENCHMARK(BM_BindSixteenKnobsFirstUse)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BindSixteenKnobsCached)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

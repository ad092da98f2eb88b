// One step of a pattern dragged over the drum screen's sequence strip, with the mean and the
// worst: the strip answers where the pattern would land, shows the highlight (moving the gap
// when the answer changed) and checks its hot corners, over a song of 64 slots. Judged
// against one 60 Hz frame, the pace of the finger's moves.

#include "Application/Sources/DrumsMachine/Engine/DrumMachineItems.h"
#include "Application/Sources/DrumsMachine/Gui/DraggableSurface.h"
#include "Application/Sources/DrumsMachine/Gui/SequenceScrollView.h"
#include "MTK/LAF/LAF_AudioEAFWriter.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Views/DeviceProfile.h"
#include "Platform/UI/Views/Window.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Platform::UI;

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;
constexpr int kSlots = 64;

// A 4-beat groove at 120 BPM in a style and substyle of its own.
DrumMachineFile::Ptr fourBeatGroove(const DrumMachineFile::Ptr& root)
{
    const auto path =
        std::filesystem::temp_directory_path() / ("tonewell-strip-bench-" + std::to_string(::getpid()) + ".wav");
    constexpr int kFrames = 4 * 22050;
    std::vector<float> left(kFrames, 0.1f), right(kFrames, 0.1f);
    LAF::AudioEAFWriter writer;
    writer.SetMaxFrames(kFrames);
    float* channels[2] = {left.data(), right.data()};
    if (!writer.Open(path.c_str()) || !writer.Write(channels, kFrames))
        return nullptr;
    writer.Close();
    auto groove =
        root->addSoundPath(path.string(), {"Bench", "Bench Straight", "Main", "120", "1"}, displayRenamesRules());
    if (groove)
        groove->beatsDuration(); // read once, as the library scan leaves it
    std::filesystem::remove(path);
    return groove;
}

void BM_SequenceStripDragStep(benchmark::State& state)
{
    Platform::VirtualClock clock;
    auto window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("pad")));
    const auto root = DrumMachineFile::MakeRoot();
    const auto groove = fourBeatGroove(root);
    if (!groove || groove->beatsDuration() != 4) {
        state.SkipWithError("the groove could not be written");
        return;
    }
    auto strip = SequenceScrollView::make(Rect(0, 0, 768, 70));
    window->addSubview(strip);
    std::vector<DrumMachineSequenceItem> slots(kSlots);
    for (int i = 0; i < kSlots; ++i) {
        slots[static_cast<std::size_t>(i)].snap = std::make_shared<DrumMachineSnapItem>(i, groove);
        strip->addItem(ScrollViewItem::make(Rect(0, 0, 58, 60)), i);
    }
    strip->syncToEngineItems(slots);

    auto carrier = std::make_shared<DraggableItem>();
    carrier->setFrame(Rect(0, 0, 58, 58));
    carrier->setRef(groove);
    auto copy = DraggableSurface::draggableCloneOfItem(carrier, true);
    window->addSubview(copy);
    strip->onTouchStarted();
    // Back and forth across the visible strip, a point a step: over slots, fills and gaps.
    float x = 0, step = 1;
    Bench::TimeEachIteration(state, kFrameBudget, [&] {
        x += step;
        if (x <= 0 || x >= 760)
            step = -step;
        copy->setFrame(Rect(x - 29, 11, 58, 58));
        const DragIndex index = strip->onOverlappingIndexForItem(*copy);
        strip->showHiliteForFile(groove, index);
        benchmark::DoNotOptimize(index);
    });
    strip->onTouchEnded();
}
BENCHMARK(BM_SequenceStripDragStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

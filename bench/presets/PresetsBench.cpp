// The preset library's file work that a player waits for, with the mean and the worst:
// reading a large user library (50 categories of 20 presets of about 4 KB each) when the
// presets panel loads, and writing it whole after each change in the lists.

#include "Application/Sources/Presets/PresetsData.h"
#include "Support/BlockTimer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// A change in the lists should save within one 30 Hz frame; the panel's first reading
// within a tenth of a second.
constexpr double kSaveBudget = 1.0 / 30.0, kReadBudget = 0.1;

// A current-preset text of about 4 KB: eight sections of parameter rows.
std::string presetText(int seed)
{
    std::string text = "<singlepreset><name></name><count>8</count><valid>1</valid><sections>";
    for (int section = 0; section < 8; ++section) {
        text += "<section><id>s" + std::to_string(section) + "</id><count>16</count><stompamp>clean</stompamp><params>";
        for (int row = 0; row < 16; ++row)
            text +=
                "<param><value>0." + std::to_string(1000 + (seed * 7 + row * 13 + section) % 9000) + "</value></param>";
        text += "</params></section>";
    }
    return text + "</sections></singlepreset>";
}

struct LargeLibrary {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("presets-bench-" + std::to_string(::getpid()) + ".xml");
    PresetsData library;
    LargeLibrary()
    {
        for (int c = 0; c < 50; ++c) {
            auto category = std::make_shared<PresetsCategoryData>();
            category->setName("Category " + std::to_string(c + 1));
            for (int p = 0; p < 20; ++p) {
                auto preset = std::make_shared<PresetsPresetData>();
                preset->setName("Preset " + std::to_string(p + 1) + " & more");
                preset->setData(presetText(c * 20 + p));
                category->presets().push_back(preset);
            }
            library.categories().push_back(category);
        }
        library.setSavePath(path);
    }
    ~LargeLibrary() { std::filesystem::remove(path); }
};

void BM_SaveLargeLibrary(benchmark::State& state)
{
    LargeLibrary large;
    Bench::TimeEachIteration(state, kSaveBudget, [&] { benchmark::DoNotOptimize(large.library.saveFile()); });
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(large.path)) / 1024.0;
}
BENCHMARK(BM_SaveLargeLibrary)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadLargeLibrary(benchmark::State& state)
{
    LargeLibrary large;
    if (!large.library.saveFile()) {
        state.SkipWithError("cannot write the library into the temporary folder");
        return;
    }
    Bench::TimeEachIteration(state, kReadBudget, [&] {
        PresetsData read;
        read.setSavePath(large.path);
        read.loadFile();
        benchmark::DoNotOptimize(read.categories().size());
    });
}
BENCHMARK(BM_ReadLargeLibrary)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

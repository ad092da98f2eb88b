#pragma once
// The generated layouts and images a rig benchmark draws with, installed while it runs: the
// knob films' frame files go to a folder of the run's own, and everything is put back when
// the benchmark ends, whichever way it ends.

#include "Application/Sources/Units/RigScreenClasses.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Bench {

class GeneratedArt {
public:
    GeneratedArt(bool tablet, const std::string& framesFolder)
        : generated_(Platform::UI::generatedResources()), images_({generated_ / "images"}, tablet),
          loader_({generated_ / "layouts"}, &images_, true),
          frames_(std::filesystem::temp_directory_path() / (framesFolder + "-" + std::to_string(::getpid()))),
          previous_(UXSharedMappedImages::shared().sources())
    {
        RigScreens::ensureClassesRegistered();
        loader_.setErrorHandler([this](const std::string& line) { faults_.push_back(line); });
        Platform::UI::LayoutLoader::install(&loader_);
        std::filesystem::create_directories(frames_);
        UXImageSources sources;
        sources.imageFolders = {generated_ / "images"};
        sources.frameFiles = {frames_, frames_};
        UXSharedMappedImages::shared().setSources(sources);
    }
    ~GeneratedArt()
    {
        UXSharedMappedImages::shared().flushCache();
        UXSharedMappedImages::shared().setSources(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(frames_, ignored);
        Platform::UI::LayoutLoader::install(nullptr);
    }
    GeneratedArt(const GeneratedArt&) = delete;
    GeneratedArt& operator=(const GeneratedArt&) = delete;

    const std::filesystem::path& frames() const { return frames_; }
    // False, with the benchmark skipped and told why, when a layout failed to load.
    bool loaded(benchmark::State& state) const
    {
        if (faults_.empty())
            return true;
        state.SkipWithError(("no generated layouts (" + faults_.front() + "); build the art first").c_str());
        return false;
    }

private:
    std::filesystem::path generated_;
    Platform::UI::ImageStore images_;
    Platform::UI::LayoutLoader loader_;
    std::filesystem::path frames_;
    UXImageSources previous_;
    std::vector<std::string> faults_;
};

} // namespace Bench

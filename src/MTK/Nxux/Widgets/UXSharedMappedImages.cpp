/*
 * Finds mapped matrices and images by name in two process-wide lists and loads them on a miss.
 * Both lists load through the sources held by UXSharedMappedImages, so sources installed there
 * also serve the pool. The matrices are shared by pointer and dropped by sample name, while the
 * pool counts uses, so each imageNamed needs a matching imageRelease.
 */
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"

#include "Platform/Folders/Folders.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"

#include <algorithm>
#include <iostream>

using namespace Platform::UI;

UXImageSources UXImageSources::fromEnvironment()
{
    const auto folders = Platform::Folders::FromEnvironment();
    UXImageSources sources;
    sources.imageFolders = Platform::UI::imageFolders(folders.Resources());
    sources.frameFiles = {folders.Resources(), folders.Caches()};
    sources.log = [](const std::string& line) { std::cerr << "tonewell: " << line << '\n'; };
    return sources;
}

Image UXImageSources::imageNamedNoCache(const std::string& name) const
{
    // The store lives for this call only, so it keeps no image for the next one.
    ImageStore store(imageFolders, tablet);
    return store.named(name);
}

UXSharedMappedImages& UXSharedMappedImages::shared()
{
    static UXSharedMappedImages instance;
    return instance;
}

std::shared_ptr<UXSharedMappedImagesEntry>
UXSharedMappedImages::mappedFromSample(const std::string& sample, const std::string& matrix, bool verticalFirst)
{
    for (const auto& entry : list_)
        if (entry->sampleName == sample)
            return entry;
    auto entry = std::make_shared<UXSharedMappedImagesEntry>();
    std::string error;
    const auto load = [this](const std::string& name) { return sources_.imageNamedNoCache(name); };
    // The entry joins the list only after this succeeds, so a failed sample is tried again on the
    // next request.
    if (!entry->setMappedFileFromSample(sample, matrix, load, verticalFirst, sources_.frameFiles, &error)) {
        if (sources_.log)
            sources_.log("no frames for " + sample + ": " + error);
        return nullptr;
    }
    entry->sampleName = sample;
    entry->matrixName = matrix;
    list_.push_back(entry);
    return entry;
}

void UXSharedMappedImages::removeEntriesWithSampleNames(const std::set<std::string>& samples)
{
    static const std::string suffix = "_highlighted";
    std::erase_if(list_, [&](const std::shared_ptr<UXSharedMappedImagesEntry>& entry) {
        std::string name = entry->sampleName;
        // The suffix counts only at the end of the name: "knob_highlighted" stays when the set
        // holds "knob". Erasing drops the list's reference alone, so an entry still held elsewhere
        // lives on.
        if (const auto at = name.find(suffix); at != std::string::npos && at + suffix.size() == name.size())
            name.erase(at);
        return samples.count(name) == 0;
    });
}

UXImagesPool& UXImagesPool::shared()
{
    static UXImagesPool instance;
    return instance;
}

Image UXImagesPool::imageNamed(const std::string& name)
{
    if (name.empty())
        return {};
    for (auto& element : pool_)
        if (element.name == name) {
            ++element.usage;
            return element.image;
        }
    // A missing image is recorded as null, so later requests for that name do not search the
    // folders again.
    pool_.push_back({UXSharedMappedImages::shared().sources().imageNamedNoCache(name), name, 1});
    return pool_.back().image;
}

void UXImagesPool::imageRelease(const Image& image)
{
    // Matches the image's body rather than its name; a null image matches nothing. After two
    // requests for one name, the first release leaves a usage of 1 and the second erases the
    // element.
    const auto found = std::find_if(pool_.begin(), pool_.end(), [&](const Element& e) {
        return !image.isNull() && e.image.body() == image.body();
    });
    if (found != pool_.end() && --found->usage <= 0)
        pool_.erase(found);
}

bool UXImagesPool::holds(const std::string& name) const
{
    return std::any_of(pool_.begin(), pool_.end(), [&](const Element& e) { return e.name == name; });
}

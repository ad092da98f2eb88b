#pragma once
// The shared mapped matrices the gear panels bind their knobs to, one entry per sample name
// (the matrix name and frame order are not part of the key), and the use-counted pool of
// images the panels keep their films in. Both read images straight from the resource
// folders, so a film is freed with its last user.

#include "MTK/Nxux/Widgets/UXMappedImagesMatrix.h"

#include <functional>
#include <set>
#include <vector>

class UXSharedMappedImagesEntry : public UXMappedImagesMatrix {
public:
    std::string sampleName, matrixName;
};

// Where images and frame files live; the program's folders unless a test installs others.
struct UXImageSources {
    std::vector<std::filesystem::path> imageFolders;
    UXMappedImagesMatrix::Places frameFiles;
    bool tablet = true;
    std::function<void(const std::string&)> log; // one line per failure

    static UXImageSources fromEnvironment();
    // An image by resource name, not kept by anyone: null when missing.
    Platform::UI::Image imageNamedNoCache(const std::string& name) const;
};

class UXSharedMappedImages {
public:
    static UXSharedMappedImages& shared();
    void setSources(UXImageSources sources) { sources_ = std::move(sources); }
    const UXImageSources& sources() const { return sources_; }

    // The entry of the sample, made (and its frame file written) on first use; null when
    // the images are missing or the frame file cannot be written.
    std::shared_ptr<UXSharedMappedImagesEntry> mappedFromSample(const std::string& sample, const std::string& matrix,
                                                                bool verticalFirst);
    // Keeps only entries whose sample (without "_highlighted") is in the set.
    void removeEntriesWithSampleNames(const std::set<std::string>& samples);
    const std::vector<std::shared_ptr<UXSharedMappedImagesEntry>>& list() const { return list_; }
    void flushCache() { list_.clear(); }

private:
    UXImageSources sources_ = UXImageSources::fromEnvironment();
    std::vector<std::shared_ptr<UXSharedMappedImagesEntry>> list_;
};

class UXImagesPool {
public:
    static UXImagesPool& shared();
    // Counts one use; null for an empty or missing name (a missing one is still recorded).
    Platform::UI::Image imageNamed(const std::string& name);
    // Gives one use of that very image back; the last release drops it.
    void imageRelease(const Platform::UI::Image& image);
    bool holds(const std::string& name) const;

private:
    struct Element {
        Platform::UI::Image image;
        std::string name;
        int usage = 0;
    };
    std::vector<Element> pool_;
};

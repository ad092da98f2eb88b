#pragma once
// Frame arrays cut from one film image, kept per sample image: rotary films (frames stacked
// down the film), bottom and right levels (the first k + 1 segments) and horizontal bars
// (frames side by side). Elements are never dropped.

#include "Platform/UI/Drawing/Image.h"

#include <map>
#include <string>
#include <vector>

class UXKnobImagesCache {
public:
    enum Mode { Rotary = 0, Level = 1, HorizontalBar = 2 };

    static UXKnobImagesCache& shared();

    // Empty without a film or for an unknown mode; a sample already cut wins.
    std::vector<Platform::UI::Image> findOrBuildForFilm(const Platform::UI::Image& film,
                                                        const Platform::UI::Image& sample, int mode);
    // The film's name is the sample's with "Film" before the extension ("%@Film.%@").
    std::vector<Platform::UI::Image> findOrBuildForSampleName(const std::string& sample, int mode);
    std::vector<Platform::UI::Image> findOrBuildForSampleName(const std::string& sample, const std::string& film,
                                                              int mode);
    std::vector<Platform::UI::Image> findForSample(const Platform::UI::Image& sample) const;

    static std::string filmNameForSample(const std::string& sample);

private:
    struct Element {
        Platform::UI::Image sample;
        std::vector<Platform::UI::Image> strips;
    };
    std::vector<Element> cache_;
    std::map<std::string, Platform::UI::Image> samples_; // samples by name, kept like the system's image cache
};

/*
 * Cuts a film image into an array of frames and remembers the result per sample image, whose size
 * decides how large a frame is. A request by name loads the sample once, looks it up among the
 * frames already cut, and loads the film only when that lookup finds nothing. The cutting itself
 * draws the whole film, shifted, into a small context for each frame, so whatever falls outside
 * the context is cropped.
 */
#include "MTK/Nxux/Widgets/UXKnobImagesCache.h"

#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Drawing/ImageContext.h"

using namespace Platform::UI;

UXKnobImagesCache& UXKnobImagesCache::shared()
{
    static UXKnobImagesCache instance;
    return instance;
}

// The last dot splits the name: "knob.png" gives "knobFilm.png", and "knob" without a dot gives
// "knobFilm".
std::string UXKnobImagesCache::filmNameForSample(const std::string& sample)
{
    const auto dot = sample.rfind('.');
    if (dot == std::string::npos)
        return sample + "Film";
    return sample.substr(0, dot) + "Film" + sample.substr(dot);
}

std::vector<Image> UXKnobImagesCache::findForSample(const Image& sample) const
{
    // Samples match by their body alone; the film and the mode play no part in the lookup.
    for (const auto& element : cache_)
        if (!sample.isNull() && element.sample.body() == sample.body())
            return element.strips;
    return {};
}

std::vector<Image> UXKnobImagesCache::findOrBuildForFilm(const Image& film, const Image& sample, int mode)
{
    if (auto found = findForSample(sample); !found.empty())
        return found;
    if (film.isNull() || sample.isNull())
        return {};
    const float fw = film.size().width, fh = film.size().height, sw = sample.size().width, sh = sample.size().height;
    if (sw <= 0 || sh <= 0)
        return {};
    // Each frame: its size and where the whole film is drawn in it, one pixel per point.
    struct Cut {
        Size size;
        Point origin;
    };
    std::vector<Cut> cuts;
    if (mode == Rotary) {
        for (int k = 0; k < static_cast<int>(fh / sh); ++k)
            cuts.push_back({Size{sw, sh}, Point{0, -static_cast<float>(k) * sh}});
    } else if (mode == Level && fh == sh) {
        for (int k = 0; k < static_cast<int>(fw / sw); ++k)
            cuts.push_back({Size{static_cast<float>(k + 1) * sw, sh}, Point{0, 0}});
    } else if (mode == Level) {
        // A vertical level grows from the film's bottom: with a film 50 high and a sample 10 high,
        // k = 0 gives a frame 10 high with the film at -40, and k = 4 the whole film at 0.
        for (int k = 0; k < static_cast<int>(fh / sh); ++k)
            cuts.push_back({Size{sw, static_cast<float>(k + 1) * sh}, Point{0, static_cast<float>(k + 1) * sh - fh}});
    } else if (mode == HorizontalBar) {
        for (int k = 0; k < static_cast<int>(fw / sw); ++k)
            cuts.push_back({Size{sw, sh}, Point{-static_cast<float>(k) * sw, 0}});
    } else {
        return {};
    }
    std::vector<Image> strips;
    for (const Cut& cut : cuts) {
        ImageContext context(cut.size, 1.0f);
        context.canvas().drawImage(film, Rect(cut.origin.x, cut.origin.y, fw, fh));
        strips.push_back(context.makeImage());
    }
    cache_.push_back({sample, strips});
    return strips;
}

std::vector<Image> UXKnobImagesCache::findOrBuildForSampleName(const std::string& sample, const std::string& film,
                                                               int mode)
{
    const auto& sources = UXSharedMappedImages::shared().sources();
    auto known = samples_.find(sample);
    if (known == samples_.end())
        known = samples_.emplace(sample, sources.imageNamedNoCache(sample)).first;
    if (auto found = findForSample(known->second); !found.empty())
        return found;
    return findOrBuildForFilm(sources.imageNamedNoCache(film), known->second, mode);
}

std::vector<Image> UXKnobImagesCache::findOrBuildForSampleName(const std::string& sample, int mode)
{
    return findOrBuildForSampleName(sample, filmNameForSample(sample), mode);
}

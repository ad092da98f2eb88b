#pragma once
// A matrix image's frames kept as a raw ".bin" frame file, mapped into memory, each frame an
// image read in place from the mapping. The file is a 32-byte header (32-bit little-endian:
// tag 2, sample width and height in points, frame count, bytes per frame, bytes per frame
// row, bitmap info, float scale) and then every frame in index order, top row first, in the
// pixels' own premultiplied B, G, R, A order (bitmap info 0x2002).
//
// A file is used only when its tag, length (32 + count x bytes per frame) and strides agree
// with each other; otherwise it is rebuilt from the two images when they are given, under a
// temporary name and then renamed, so a stopped run never leaves a file that is read past
// its end. A file among the resources is used before one in Caches; one is only ever
// written in Caches.

#include "Platform/UI/Drawing/Image.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class NXMemoryMappedFile;

class UXMappedImagesMatrix {
public:
    static constexpr std::int32_t kTag = 2;
    static constexpr std::uint32_t kBitmapInfo = 0x2002;
    static constexpr std::size_t kHeaderBytes = 32;

    struct Places {
        std::filesystem::path resources; // looked in first
        std::filesystem::path caches;    // written when needed
    };

    virtual ~UXMappedImagesMatrix();

    // Gives the image of a resource name, null when missing.
    using ImageLoader = std::function<Platform::UI::Image(const std::string& name)>;

    // Maps the sample's frame file, writing it first from the two images when needed (they
    // are loaded only then); false without a mapping (and `error` says why).
    bool setMappedFileFromSample(const std::string& sampleName, const std::string& matrixName, const ImageLoader& load,
                                 bool verticalFirst, const Places& places, std::string* error = nullptr);
    // Writes the frame file of a matrix at the path, atomically.
    static bool createBinaryMatrix(const Platform::UI::Image& sample, const Platform::UI::Image& matrix,
                                   bool verticalFirst, const std::filesystem::path& path, std::string* error = nullptr);

    // Frame i, or a null image outside 0 to count - 1.
    Platform::UI::Image getImageIndex(int i) const;
    int imagesCount() const { return count_; }
    Platform::UI::Size sampleSize() const { return sampleSize_; }
    const std::filesystem::path& mappedPath() const { return path_; }

private:
    bool mapChecked(const std::filesystem::path& path);

    std::shared_ptr<NXMemoryMappedFile> mapped_;
    std::filesystem::path path_;
    int count_ = 0, frameWidth_ = 0, frameHeight_ = 0;
    std::size_t bytesPerFrame_ = 0, bytesPerRow_ = 0;
    float scale_ = 1;
    Platform::UI::Size sampleSize_;
};

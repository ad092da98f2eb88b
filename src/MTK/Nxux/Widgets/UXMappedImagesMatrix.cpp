/*
 * Turns a matrix image into a raw frame file and hands out its frames straight from the mapped
 * bytes. setMappedFileFromSample tries the resources, then the caches, and only then loads the
 * images, writes the file and maps it. Files from either place, and freshly written ones, pass
 * through the same mapChecked, which fills the members that getImageIndex relies on. The writer
 * and mapChecked must agree on the order of the header words and on how a frame's pixel size
 * follows from its size in points and its scale.
 */
#include "MTK/Nxux/Widgets/UXMappedImagesMatrix.h"

#include "MTK/Nxux/NXMemoryMappedFile.h"

#include <cstring>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <vector>

using namespace Platform::UI;

namespace {

struct Header {
    std::int32_t tag, sampleWidth, sampleHeight, count, bytesPerFrame, bytesPerRow;
    std::uint32_t bitmapInfo;
    float scale;
};
// Eight fields of four bytes each; a field added to the header must change kHeaderBytes and the
// offsets in mapChecked with it.
static_assert(sizeof(Header) == UXMappedImagesMatrix::kHeaderBytes);

// Shifting out the lowest byte first gives the little-endian order on any host; read32 is its
// inverse.
void append32(std::vector<std::uint8_t>& out, std::uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(word >> shift));
}

std::uint32_t read32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// Callers may pass no error string. The calls below pair this with false in a comma expression, so
// reporting and failing fit in one return.
void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

} // namespace

UXMappedImagesMatrix::~UXMappedImagesMatrix() = default;

bool UXMappedImagesMatrix::createBinaryMatrix(const Image& sample, const Image& matrix, bool verticalFirst,
                                              const std::filesystem::path& path, std::string* error)
{
    if (sample.isNull() || matrix.isNull())
        return setError(error, "no sample or matrix image"), false;
    const float scale = sample.scale();
    // Frames are measured in pixels, while the columns and rows below come from dividing sizes in
    // points. A remainder too small for a whole frame is left out.
    const int frameWidth = static_cast<int>(sample.size().width * scale),
              frameHeight = static_cast<int>(sample.size().height * scale);
    const int columns = static_cast<int>(matrix.size().width / sample.size().width);
    const int rows = static_cast<int>(matrix.size().height / sample.size().height);
    if (frameWidth <= 0 || frameHeight <= 0 || columns <= 0 || rows <= 0)
        return setError(error, "the matrix holds no frame of the sample's size"), false;
    const int count = columns * rows;
    const std::size_t bytesPerRow = static_cast<std::size_t>(frameWidth) * 4;
    const std::size_t bytesPerFrame = bytesPerRow * static_cast<std::size_t>(frameHeight);

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + bytesPerFrame * static_cast<std::size_t>(count));
    std::uint32_t scaleBits = 0;
    // Copies the float's bits unchanged; a cast would store its truncated number instead.
    std::memcpy(&scaleBits, &scale, sizeof scaleBits);
    for (const std::uint32_t word :
         {static_cast<std::uint32_t>(kTag), static_cast<std::uint32_t>(sample.size().width),
          static_cast<std::uint32_t>(sample.size().height), static_cast<std::uint32_t>(count),
          static_cast<std::uint32_t>(bytesPerFrame), static_cast<std::uint32_t>(bytesPerRow), kBitmapInfo, scaleBits})
        append32(out, word);
    for (int i = 0; i < count; ++i) {
        // With 3 columns and 2 rows, frame 3 is row 1, column 1 when counting down the columns
        // first, and row 1, column 0 when counting along the rows.
        const int row = verticalFirst ? i % rows : i / columns;
        const int column = verticalFirst ? i / rows : i % columns;
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < frameWidth; ++x) {
                const Pixel p = matrix.pixelAt(column * frameWidth + x, row * frameHeight + y);
                out.insert(out.end(), {p.b, p.g, p.r, p.a});
            }
    }
    std::error_code ec;
    std::filesystem::path temporary = path;
    // The process id keeps two processes from writing the same temporary file. It stands beside
    // the target, so the rename stays within one directory and readers see either the old file or
    // the complete new one.
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        // A failed open or write leaves the stream in a failed state, so this single test after
        // the flush covers them too. The enclosing block closes the file before it is renamed.
        if (!file.flush()) {
            file.close();
            std::filesystem::remove(temporary, ec);
            return setError(error, "cannot write " + temporary.string()), false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return setError(error, "cannot rename over " + path.string()), false;
    }
    return true;
}

bool UXMappedImagesMatrix::mapChecked(const std::filesystem::path& path)
{
    std::shared_ptr<NXMemoryMappedFile> file = NXMemoryMappedFile::mappedFileWithPath(path.string());
    // The length is tested before any header word is read, since a shorter file would be read past
    // its end.
    if (!file || file->length() < kHeaderBytes)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(file->data());
    Header h{};
    h.tag = static_cast<std::int32_t>(read32(bytes));
    h.sampleWidth = static_cast<std::int32_t>(read32(bytes + 4));
    h.sampleHeight = static_cast<std::int32_t>(read32(bytes + 8));
    h.count = static_cast<std::int32_t>(read32(bytes + 12));
    h.bytesPerFrame = static_cast<std::int32_t>(read32(bytes + 16));
    h.bytesPerRow = static_cast<std::int32_t>(read32(bytes + 20));
    h.bitmapInfo = read32(bytes + 24);
    const std::uint32_t scaleBits = read32(bytes + 28);
    std::memcpy(&h.scale, &scaleBits, sizeof h.scale);
    // Written as !(scale > 0) so that a NaN scale is refused as well.
    if (h.tag != kTag || h.bitmapInfo != kBitmapInfo || h.sampleWidth <= 0 || h.sampleHeight <= 0 || h.count <= 0 ||
        !(h.scale > 0))
        return false;
    const int frameWidth = static_cast<int>(static_cast<float>(h.sampleWidth) * h.scale);
    const int frameHeight = static_cast<int>(static_cast<float>(h.sampleHeight) * h.scale);
    // The strides are worked out anew and compared with the stored ones. A sample of 20 by 20
    // points at scale 2 gives frames of 40 by 40 pixels, 160 bytes a row and 6400 a frame, so 10
    // frames need a file of exactly 64032 bytes.
    const auto perRow = static_cast<std::size_t>(frameWidth) * 4,
               perFrame = perRow * static_cast<std::size_t>(frameHeight);
    if (frameWidth <= 0 || frameHeight <= 0 || static_cast<std::size_t>(h.bytesPerRow) != perRow ||
        static_cast<std::size_t>(h.bytesPerFrame) != perFrame ||
        file->length() != kHeaderBytes + perFrame * static_cast<std::size_t>(h.count))
        return false;
    // Members change only after every check has passed, so a refused file leaves them as they
    // were.
    mapped_ = std::move(file);
    path_ = path;
    count_ = h.count;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    bytesPerFrame_ = perFrame;
    bytesPerRow_ = perRow;
    scale_ = h.scale;
    sampleSize_ = Size{static_cast<float>(h.sampleWidth), static_cast<float>(h.sampleHeight)};
    return true;
}

bool UXMappedImagesMatrix::setMappedFileFromSample(const std::string& sampleName, const std::string& matrixName,
                                                   const ImageLoader& load, bool verticalFirst, const Places& places,
                                                   std::string* error)
{
    const std::string fileName = sampleName + ".bin";
    // Dropped first, so that a call that fails leaves no frames behind and getImageIndex returns
    // null images.
    mapped_.reset();
    count_ = 0;
    std::error_code ec;
    // A resource file that is missing or fails the checks is no error; the search goes on in the
    // caches.
    if (!places.resources.empty() && std::filesystem::is_regular_file(places.resources / fileName, ec) &&
        mapChecked(places.resources / fileName))
        return true;
    const auto cached = places.caches / fileName;
    // The file is found by the sample's name alone; the matrix name and the frame order matter
    // only when it has to be built.
    if (mapChecked(cached))
        return true;
    const Image sample = load(sampleName), matrix = load(matrixName);
    if (sample.isNull() || matrix.isNull())
        return setError(error, "no usable " + fileName + " and no images to build it from"), false;
    // A failure here is not reported by itself; it shows up when createBinaryMatrix cannot write
    // its temporary file.
    std::filesystem::create_directories(places.caches, ec);
    if (!createBinaryMatrix(sample, matrix, verticalFirst, cached, error))
        return false;
    if (!mapChecked(cached))
        return setError(error, cached.string() + " was written but cannot be mapped"), false;
    return true;
}

Image UXMappedImagesMatrix::getImageIndex(int i) const
{
    if (!mapped_ || i < 0 || i >= count_)
        return {};
    const auto* bytes = static_cast<const std::uint8_t*>(mapped_->data());
    // Frame 3 of 6400 bytes starts at 32 + 19200 = 19232. The shared mapping is passed along with
    // the pointer because the pixels lie inside it.
    return Image::fromPixels(mapped_, bytes, mapped_->length(),
                             kHeaderBytes + static_cast<std::size_t>(i) * bytesPerFrame_, frameWidth_, frameHeight_,
                             static_cast<int>(bytesPerRow_), scale_);
}

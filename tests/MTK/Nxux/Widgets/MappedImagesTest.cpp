// Frame files written, mapped and read back in a test Caches folder, the shared cache of
// mapped matrices, the image pool and the strip cutter, on test-made images whose every
// frame has its own colour.

#include "MTK/Nxux/Widgets/UXKnob.h"
#include "MTK/Nxux/Widgets/UXKnobImagesCache.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"

#include "Platform/UI/Drawing/ImageContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace Platform::UI;

// Frame (row r, column c) of the 3 x 2 test matrix is filled with this colour.
Color frameColor(int r, int c)
{
    // Red tells the column (0.1, 0.4, 0.7) and green the row (0.2, 0.8), so the six frames have
    // six different colours and a frame in the wrong place shows up in a single pixel.
    return Color::rgba(0.1f + 0.3f * static_cast<float>(c), 0.2f + 0.6f * static_cast<float>(r), 0.5f, 1);
}

Image matrix3x2()
{
    ImageContext context(Size{6, 4}, 1); // frames of 2 x 2 points, 3 across, 2 down
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            context.canvas().fillRect(Rect(2.0f * static_cast<float>(c), 2.0f * static_cast<float>(r), 2, 2),
                                      frameColor(r, c));
    return context.makeImage();
}

std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes as a little-endian 32-bit number, whatever the byte order of the machine. It
// starts at the highest byte, at + 3, and shifts down, so the bytes 16, 0, 0, 0 give 16. The
// unsigned char cast matters: a plain char of 0x80 or more could be sign-extended and spoil the
// upper bits.
std::int32_t word(const std::string& bytes, std::size_t at)
{
    std::uint32_t w = 0;
    for (int i = 3; i >= 0; --i)
        w = (w << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(w);
}

// Gives each test its own images, resources and caches folders and points the shared cache of
// mapped matrices at them. That cache outlives a test, so SetUp saves its sources and empties it,
// and TearDown empties it again and puts the saved sources back.
class MappedImagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test programs running at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("mapped-images-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process number may have left behind.
        fs::remove_all(root_);
        for (const char* folder : {"images", "resources", "caches"})
            fs::create_directories(root_ / folder);
        ASSERT_TRUE(matrix3x2().writePng(root_ / "images" / "DialMatrix.png"));
        ASSERT_TRUE(Image::filled(2, 2, 1, frameColor(0, 0)).writePng(root_ / "images" / "DialFirst.png"));
        UXImageSources sources;
        sources.imageFolders = {root_ / "images"};
        // The order counts: a good file in resources is taken before one in caches. Files that
        // have to be built are written to caches.
        sources.frameFiles = {root_ / "resources", root_ / "caches"};
        // The function holds a pointer to this fixture, so it must not stay in the shared cache
        // after the test. TearDown replaces it while the fixture still exists.
        sources.log = [this](const std::string& line) { log_.push_back(line); };
        previous_ = UXSharedMappedImages::shared().sources();
        UXSharedMappedImages::shared().setSources(sources);
        // Entries are looked up by sample name, and the tests reuse the same names. Without the
        // flush a test could be handed an entry mapped by an earlier one.
        UXSharedMappedImages::shared().flushCache();
    }
    void TearDown() override
    {
        // Drops the cached entries before their files are deleted with the folder.
        UXSharedMappedImages::shared().flushCache();
        UXSharedMappedImages::shared().setSources(previous_);
        fs::remove_all(root_);
    }

    fs::path root_;
    std::vector<std::string> log_;
    UXImageSources previous_;
};

TEST_F(MappedImagesTest, HeaderAndFrameOrderAreByteForByte)
{
    // The sample supplies the size of one frame; the pixels come from the matrix image.
    const Image sample = Image::filled(2, 2, 1, frameColor(0, 0));
    struct Case {
        bool verticalFirst;
        std::vector<std::pair<int, int>> order; // (row, column) of frame 0, 1, ...
    };
    // Vertical first goes down each column before moving right, so frame 1 is row 1, column 0. Row
    // first goes across, so frame 1 is row 0, column 1.
    const Case cases[] = {{true, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}},
                          {false, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verticalFirst ? "vertical first" : "row first");
        const fs::path file = root_ / "caches" / "order.bin";
        ASSERT_TRUE(UXMappedImagesMatrix::createBinaryMatrix(sample, matrix3x2(), c.verticalFirst, file));
        const std::string bytes = bytesOf(file);
        // A 32-byte header, then six frames of 2 x 2 pixels at 4 bytes each, with no padding
        // between them.
        ASSERT_EQ(bytes.size(), 32u + 6 * 16);
        EXPECT_EQ(word(bytes, 0), 2);       // tag
        EXPECT_EQ(word(bytes, 4), 2);       // sample width, points
        EXPECT_EQ(word(bytes, 8), 2);       // sample height
        EXPECT_EQ(word(bytes, 12), 6);      // frames
        EXPECT_EQ(word(bytes, 16), 16);     // bytes per frame
        EXPECT_EQ(word(bytes, 20), 8);      // bytes per frame row
        EXPECT_EQ(word(bytes, 24), 0x2002); // bitmap info: premultiplied B, G, R, A
        float scale = 0;
        // The last header field is a float, copied out byte by byte because the string's data need
        // not be aligned for a float.
        std::memcpy(&scale, bytes.data() + 28, 4);
        EXPECT_EQ(scale, 1.0f);
        const Image matrix = matrix3x2();
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            const auto [r, col] = c.order[i];
            // Each frame has one colour throughout, so one pixel of it stands for all four. This
            // is the frame's lower right pixel: row 1, column 2 gives (5, 3).
            const Pixel p = matrix.pixelAt(2 * col + 1, 2 * r + 1);
            for (std::size_t px = 0; px < 4; ++px) {
                // Pixel 2 of frame 1, for example, starts at 32 + 16 + 8 = 56.
                const std::size_t at = 32 + i * 16 + px * 4;
                EXPECT_EQ(std::string(bytes, at, 4), std::string({static_cast<char>(p.b), static_cast<char>(p.g),
                                                                  static_cast<char>(p.r), static_cast<char>(p.a)}))
                    << "frame " << i << " pixel " << px;
            }
        }
    }
}

TEST_F(MappedImagesTest, FrameImagesReadInPlaceFromTheMapping)
{
    auto entry = UXSharedMappedImages::shared().mappedFromSample("DialFirst.png", "DialMatrix.png", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->imagesCount(), 6);
    // The resources folder is empty here, so the file is built in caches. Its name is the sample's
    // full name, extension included, with ".bin" added.
    EXPECT_EQ(entry->mappedPath(), root_ / "caches" / "DialFirst.png.bin");
    for (int i = 0; i < 6; ++i) {
        const Image frame = entry->getImageIndex(i);
        ASSERT_EQ(frame.pixelWidth(), 2);
        // In row-first order the column is i % 3 and the row i / 3. Frame 4 is row 1, column 1,
        // and is compared with matrix pixel (3, 3).
        EXPECT_EQ(frame.pixelAt(1, 1), matrix3x2().pixelAt(2 * (i % 3) + 1, 2 * (i / 3) + 1)) << i;
    }
    // The valid indexes are 0 to 5. One past the end and a negative index both give a null image.
    EXPECT_TRUE(entry->getImageIndex(6).isNull());
    EXPECT_TRUE(entry->getImageIndex(-1).isNull());
}

TEST_F(MappedImagesTest, ADamagedFrameFileIsRebuiltInCachesAndTheKnobShowsTheRightFrames)
{
    const fs::path file = root_ / "caches" / "DialFirst.png.bin";
    ASSERT_TRUE(
        UXMappedImagesMatrix::createBinaryMatrix(Image::filled(2, 2, 1, frameColor(0, 0)), matrix3x2(), false, file));
    // Kept as the reference for what a rebuild must produce, and as the base for the damaged
    // copies.
    const std::string good = bytesOf(file);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each copy breaks one thing: the tag goes from 2 to 3, the length from 128 bytes to 127, and
    // the row stride at offset 20 from 8 to 12. Byte 20 is the lowest byte of that field, so
    // changing it alone is enough.
    std::string tag3 = good, shortByOne = good.substr(0, good.size() - 1), wrongStride = good;
    tag3[0] = 3;
    wrongStride[20] = 12;
    for (const Case& c :
         {Case{"tag 3", tag3}, Case{"one byte short", shortByOne}, Case{"wrong row stride", wrongStride}}) {
        SCOPED_TRACE(c.what);
        // Without this the next lookup would return the entry mapped in the previous round and
        // never open the damaged file.
        UXSharedMappedImages::shared().flushCache();
        // The unnamed stream closes at the end of the statement, so all the bytes are on disk
        // before the lookup. Streaming a std::string writes its whole length, zero bytes included.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        auto knob = std::make_shared<UXKnob>();
        knob->setUseMappedImagesMatrix(
            UXSharedMappedImages::shared().mappedFromSample("DialFirst.png", "DialMatrix.png", false));
        ASSERT_NE(knob->useMappedImagesMatrix(), nullptr);
        // The rebuild replaces the damaged file with exactly the bytes of the good one.
        EXPECT_EQ(bytesOf(file), good);
        knob->setValue(1.0f);
        // Value 1 selects the last frame, row 1, column 2, which covers the matrix pixels from (4,
        // 2) to (5, 3).
        EXPECT_EQ(knob->imageForState(kStateNormal).pixelAt(0, 0), matrix3x2().pixelAt(5, 3)) << "the last frame";
    }
}

TEST_F(MappedImagesTest, AGoodFileAmongTheResourcesWinsOverCaches)
{
    // The resources' file is row first, the one in Caches vertical first: frame 1 tells them apart.
    const Image sample = Image::filled(2, 2, 1, frameColor(0, 0));
    ASSERT_TRUE(UXMappedImagesMatrix::createBinaryMatrix(sample, matrix3x2(), false,
                                                         root_ / "resources" / "DialFirst.png.bin"));
    ASSERT_TRUE(
        UXMappedImagesMatrix::createBinaryMatrix(sample, matrix3x2(), true, root_ / "caches" / "DialFirst.png.bin"));
    // Vertical first is asked for, yet the row-first file from resources is used as it stands: the
    // order matters when a file is built, not when one is found.
    auto entry = UXSharedMappedImages::shared().mappedFromSample("DialFirst.png", "DialMatrix.png", true);
    ASSERT_NE(entry, nullptr);
    // Pixel (2, 0) belongs to row 0, column 1. The file in caches would have given row 1, column 0
    // as frame 1.
    EXPECT_EQ(entry->getImageIndex(1).pixelAt(0, 0), matrix3x2().pixelAt(2, 0));
}

TEST_F(MappedImagesTest, CachesThatCannotBeWrittenLeaveTheKnobOnItsImagesWithOneLogLine)
{
    // With a regular file at the path of the folder, no frame file can be created beneath it.
    fs::remove_all(root_ / "caches");
    std::ofstream(root_ / "caches") << "a regular file in place of the folder";
    auto knob = std::make_shared<UXKnob>();
    const Image before = Image::filled(2, 2, 1, Color::white(1));
    knob->setImage(before);
    // The lookup fails and gives null. Handing that to the knob leaves the image set before in
    // use.
    knob->setUseMappedImagesMatrix(
        UXSharedMappedImages::shared().mappedFromSample("DialFirst.png", "DialMatrix.png", false));
    EXPECT_EQ(knob->useMappedImagesMatrix(), nullptr);
    // Comparing the bodies shows that it is the very same image data, not just an equal picture.
    EXPECT_EQ(knob->imageForState(kStateNormal).body(), before.body());
    EXPECT_EQ(log_.size(), 1u);
    // A failed lookup leaves no entry in the shared list.
    EXPECT_TRUE(UXSharedMappedImages::shared().list().empty());
}

TEST_F(MappedImagesTest, SharedEntriesPoolAndTrimming)
{
    auto& shared = UXSharedMappedImages::shared();
    auto entry = shared.mappedFromSample("DialFirst.png", "DialMatrix.png", false);
    // OtherMatrix.png does not exist and the order flag differs, but neither is looked at once the
    // sample has an entry.
    EXPECT_EQ(shared.mappedFromSample("DialFirst.png", "OtherMatrix.png", true), entry) << "the sample is the key";
    ASSERT_TRUE(Image::filled(2, 2, 1, frameColor(0, 0)).writePng(root_ / "images" / "Dial_highlighted.png"));
    auto highlighted = shared.mappedFromSample("Dial_highlighted.png", "DialMatrix.png", false);
    ASSERT_NE(highlighted, nullptr);
    // The names given are the ones to keep. An entry stays if its sample name, less a trailing
    // "_highlighted", is in the list, and the others are dropped. Nothing matches "Dial.png" here,
    // so both entries go.
    shared.removeEntriesWithSampleNames({"Dial.png"});
    // "_highlighted" is dropped only where it ends the name: "Dial_highlighted.png" is not "Dial.png".
    EXPECT_EQ(shared.list().size(), 0u);
    shared.mappedFromSample("DialFirst.png", "DialMatrix.png", false);
    // Named without its extension, the sample ends in "_highlighted" and so counts as "Dial". It
    // survives the next call while DialFirst.png is dropped.
    auto kept = shared.mappedFromSample("Dial_highlighted", "DialMatrix.png", false);
    shared.removeEntriesWithSampleNames({"Dial"});
    ASSERT_EQ(shared.list().size(), 1u);
    EXPECT_EQ(shared.list()[0], kept);

    auto& pool = UXImagesPool::shared();
    const Image first = pool.imageNamed("DialMatrix.png");
    const Image second = pool.imageNamed("DialMatrix.png");
    ASSERT_FALSE(first.isNull());
    // Both requests share one body. The pool counts them, so the image stays until it has been
    // released as often as it was asked for.
    EXPECT_EQ(first.body(), second.body());
    pool.imageRelease(first);
    EXPECT_TRUE(pool.holds("DialMatrix.png"));
    pool.imageRelease(second);
    EXPECT_FALSE(pool.holds("DialMatrix.png"));
}

TEST_F(MappedImagesTest, StripCutterMakesEachLayoutsFrames)
{
    // A film of three 2 x 2 frames: down a column, and across a row.
    ImageContext tall(Size{2, 6}, 1), wide(Size{6, 2}, 1);
    for (int k = 0; k < 3; ++k) {
        tall.canvas().fillRect(Rect(0, 2.0f * static_cast<float>(k), 2, 2), frameColor(0, k));
        wide.canvas().fillRect(Rect(2.0f * static_cast<float>(k), 0, 2, 2), frameColor(0, k));
    }
    auto& cutter = UXKnobImagesCache::shared();
    struct Case {
        const char* what;
        Image film;
        int mode;
        std::vector<Size> sizes;
        std::vector<Point> probe; // where frame k shows the colour of film frame k
    };
    // Rotary and bar frames are single 2 x 2 cuts. Level frames grow by one film frame at a time:
    // the wide film is cut from its left end, so slice k ends with film frame k, and the tall film
    // from its bottom, so each slice ends with the bottom frame.
    const Case cases[] = {
        {"rotary", tall.makeImage(), UXKnobImagesCache::Rotary, {{2, 2}, {2, 2}, {2, 2}}, {{1, 1}, {1, 1}, {1, 1}}},
        {"bottom level",
         tall.makeImage(),
         UXKnobImagesCache::Level,
         {{2, 2}, {2, 4}, {2, 6}},
         {{1, 1}, {1, 1}, {1, 1}}},
        {"right level", wide.makeImage(), UXKnobImagesCache::Level, {{2, 2}, {4, 2}, {6, 2}}, {{1, 1}, {3, 1}, {5, 1}}},
        {"horizontal bar",
         wide.makeImage(),
         UXKnobImagesCache::HorizontalBar,
         {{2, 2}, {2, 2}, {2, 2}},
         {{1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new sample for each layout, because the cut frames are found again by their sample in
        // the last check of the loop.
        const Image sample = Image::filled(2, 2, 1, Color::white(1));
        const auto frames = cutter.findOrBuildForFilm(c.film, sample, c.mode);
        ASSERT_EQ(frames.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(frames[k].size().width, c.sizes[k].width);
            EXPECT_EQ(frames[k].size().height, c.sizes[k].height);
            // The bottom level's last slice is the film's bottom frame; the others show frame k.
            const int expected =
                c.mode == UXKnobImagesCache::Level && c.film.size().width == 2 ? 2 : static_cast<int>(k);
            const Point p = c.probe[k];
            // For the bottom level the lowest row is read instead of the listed probe: rows 1, 3
            // and 5 for heights 2, 4 and 6. Each must show film frame 2.
            EXPECT_EQ(frames[k].pixelAt(static_cast<int>(p.x),
                                        static_cast<int>(c.mode == UXKnobImagesCache::Level && c.film.size().width == 2
                                                             ? c.sizes[k].height - 1
                                                             : p.y)),
                      Image::filled(1, 1, 1, frameColor(0, expected)).pixelAt(0, 0));
        }
        EXPECT_EQ(cutter.findForSample(sample).size(), 3u);
    }
    // "Film" goes in before the extension, not at the end of the name.
    EXPECT_EQ(UXKnobImagesCache::filmNameForSample("LevelFirst.png"), "LevelFirstFilm.png");
}

} // namespace

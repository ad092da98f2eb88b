/*
 * Checks how an image name is turned into a file, a scale and, on failure, a count and a message.
 * The first test compares only the list of names a store would try, so it needs no folders. The
 * others write small PNG files to a temporary folder and ask a store for them by name, first for
 * the order of the search and then for what the store remembers between calls.
 */
#include "Platform/UI/Drawing/ImageStore.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using Platform::UI::Image;
using Platform::UI::ImageStore;

namespace {

void writeArt(const std::filesystem::path& file, int pixelWidth)
{
    ASSERT_TRUE(Image::filled(pixelWidth, 2, 1.0f, {1, 1, 1, 1}).writePng(file));
}

} // namespace

TEST(ImageStore, TheTabletTwinComesFirstThenTheNameThenThePngEachDoubleScaleFirst)
{
    // Candidates depend on the name and the tablet flag alone, so both stores can have an empty
    // folder list.
    const ImageStore phone({}, false), tablet({}, true);
    using C = ImageStore::Candidate;
    EXPECT_EQ(phone.candidates("knob"),
              (std::vector<C>{{"knob@2x", 2}, {"knob", 1}, {"knob@2x.png", 2}, {"knob.png", 1}}));
    // A name that already ends in .png gets the scale mark before its extension, and the two forms
    // without one drop out.
    EXPECT_EQ(phone.candidates("knob.png"), (std::vector<C>{{"knob@2x.png", 2}, {"knob.png", 1}}));
    EXPECT_EQ(tablet.candidates("knob.png"),
              (std::vector<C>{{"knob~ipad@2x.png", 2}, {"knob~ipad.png", 1}, {"knob@2x.png", 2}, {"knob.png", 1}}));
}

TEST(ImageStore, EachNameFindsTheFirstFileThatExistsAtItsScale)
{
    TestSupport::TempFolder folder;
    // File widths tell which one was found.
    writeArt(folder / "both~ipad@2x.png", 10);
    writeArt(folder / "both.png", 11);
    writeArt(folder / "plain.png", 12);
    writeArt(folder / "double@2x.png", 14);
    writeArt(folder / "double.png", 15);
    writeArt(folder / "bare", 16);
    // This file exists but holds no image, and the store is expected to count it as a miss. The
    // temporary stream closes at the end of the statement, so the text is on disk before a store
    // looks.
    std::ofstream(folder / "broken.png") << "text";

    const struct {
        const char* name;
        bool tablet;
        int pixelWidth; // 0: a miss
        float scale;
    } cases[] = {
        {"both", true, 10, 2},       {"both", false, 11, 1},   {"both.png", true, 10, 2}, {"plain", true, 12, 1},
        {"plain.png", false, 12, 1}, {"double", false, 14, 2}, {"bare", false, 16, 1},    {"missing", true, 0, 0},
        {"broken", false, 0, 0},     {"../both", false, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh store for each case starts its miss count at zero, so the counts below belong to
        // one lookup.
        ImageStore store({folder.Path()}, c.tablet);
        const Image image = store.named(c.name);
        EXPECT_EQ(image.pixelWidth(), c.pixelWidth) << c.name << (c.tablet ? " on a tablet" : " on a phone");
        if (c.pixelWidth == 0) {
            EXPECT_EQ(store.misses(), 1u) << c.name;
            EXPECT_FALSE(store.lastError().empty());
        } else {
            EXPECT_EQ(image.scale(), c.scale) << c.name;
            EXPECT_EQ(store.misses(), 0u);
        }
    }
}

TEST(ImageStore, ImagesLoadOnceAndMissesKeepCounting)
{
    TestSupport::TempFolder folder;
    writeArt(folder / "knob.png", 4);
    ImageStore store({folder.Path()}, false);
    const Image first = store.named("knob");
    // With the file gone, the second lookup can only succeed from what the store kept, and the
    // equal body shows it is the same image.
    std::filesystem::remove(folder / "knob.png");
    EXPECT_EQ(store.named("knob").body(), first.body());
    store.named("gone");
    store.named("gone");
    EXPECT_EQ(store.misses(), 2u);
    EXPECT_NE(store.lastError().find("gone"), std::string::npos);
}

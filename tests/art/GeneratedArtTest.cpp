// The painted art as the build made it: every name resolves on both idioms, matrices hold
// exactly their frames, digit fonts are complete, and the families hold what the manifest
// declares.

#include "ArtEntry.h"
#include "ArtTestPaths.h"

#include "Platform/UI/Drawing/ImageStore.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Platform::UI::ImageStore;

// Joins the entries of the hand-kept manifest with those listed in panels-art.json among the
// generated files. The optional argument receives the manifest's set alone, for the caller that
// compares it with the declared totals.
std::vector<ArtGen::ArtEntry> everyEntry(ArtGen::ArtSet* manifest = nullptr)
{
    ArtGen::ArtSet fromManifest = ArtGen::readArtFile(ArtTest::sourceResources() / "art" / "manifest.json");
    // A copy, so the set still holds its own entries when it is handed over below.
    auto entries = fromManifest.entries;
    for (auto& entry : ArtGen::readArtFile(ArtTest::generated() / "panels-art.json").entries)
        entries.push_back(entry);
    if (manifest)
        *manifest = std::move(fromManifest);
    return entries;
}

TEST(GeneratedArt, EveryNameResolvesOnBothIdioms)
{
    // A new store for each idiom keeps the miss count separate, so a name that fails on one idiom
    // is not hidden by the other.
    for (const bool tablet : {false, true}) {
        ImageStore store({ArtTest::generated() / "images"}, tablet);
        for (const auto& entry : everyEntry())
            for (const auto& name : entry.outputs) {
                const auto image = store.named(name + ".png");
                ASSERT_FALSE(image.isNull()) << name << (tablet ? " on a tablet" : " on a phone");
                // A scale of 2 means the name was answered by the @2x file.
                EXPECT_EQ(image.scale(), 2.0f);
            }
        EXPECT_EQ(store.misses(), 0u);
    }
}

// Checks the grid of each matrix against its sample, using the images themselves and not the
// layout the generator reports.
TEST(GeneratedArt, MatricesAreWholeMultiplesOfTheirSampleWithTheDeclaredFrames)
{
    ImageStore store({ArtTest::generated() / "images"}, false);
    int matrices = 0;
    for (const auto& entry : everyEntry()) {
        if (entry.family != "rotary" && entry.family != "rocker")
            continue;
        SCOPED_TRACE(entry.name);
        // For these two families the first output is the sample and the second the matrix.
        const auto sample = store.named(entry.outputs[0]), matrix = store.named(entry.outputs[1]);
        // Sizes in an entry are in points, and the images hold two pixels per point: an entry of
        // 20 by 20 gives a sample of 40 by 40.
        EXPECT_EQ(sample.pixelWidth(), static_cast<int>(2 * entry.width));
        EXPECT_EQ(sample.pixelHeight(), static_cast<int>(2 * entry.height));
        ASSERT_EQ(matrix.pixelWidth() % sample.pixelWidth(), 0);
        ASSERT_EQ(matrix.pixelHeight() % sample.pixelHeight(), 0);
        const int columns = matrix.pixelWidth() / sample.pixelWidth(),
                  rows = matrix.pixelHeight() / sample.pixelHeight();
        // The remainders were checked first, so these divisions are exact. A 200 by 40 matrix with
        // a 40 by 40 sample has 5 columns and 1 row, 5 frames. A grid with a spare empty cell
        // fails.
        EXPECT_EQ(columns * rows, entry.spec["frames"].get<int>());
        // The first frame of the matrix is the sample.
        for (int y = 0; y < sample.pixelHeight(); y += 7)
            for (int x = 0; x < sample.pixelWidth(); x += 7)
                ASSERT_EQ(matrix.pixelAt(x, y), sample.pixelAt(x, y)) << x << "," << y;
        ++matrices;
    }
    // Guards against a filter that matches nothing: with no matrix found, the loop would pass
    // without checking one.
    EXPECT_GT(matrices, 40);
}

TEST(GeneratedArt, DigitFontsHoldNinetySevenImagesOfOneWidth)
{
    ImageStore store({ArtTest::generated() / "images"}, false);
    int fonts = 0;
    for (const auto& entry : everyEntry()) {
        if (entry.family != "digits")
            continue;
        ASSERT_EQ(entry.outputs.size(), 97u);
        // A set keeps one of each width, so comparing it with a single value proves that the
        // images are all equally wide.
        std::set<int> widths;
        for (const auto& name : entry.outputs)
            widths.insert(store.named(name).pixelWidth());
        EXPECT_EQ(widths, std::set<int>{static_cast<int>(2 * entry.width)}) << entry.name;
        // A digit has ink; the blank has none.
        const auto countInk = [&](const std::string& name) {
            const auto image = store.named(name);
            int ink = 0;
            // Counts pixels that are more than half opaque, which leaves out the faint edges of a
            // glyph.
            for (int y = 0; y < image.pixelHeight(); ++y)
                for (int x = 0; x < image.pixelWidth(); ++x)
                    ink += image.pixelAt(x, y).a > 128;
            return ink;
        };
        EXPECT_GT(countInk(entry.name + "56"), 20);
        EXPECT_EQ(countInk(entry.name + "32"), 0);
        ++fonts;
    }
    EXPECT_EQ(fonts, 2);
}

// Only manifest entries are counted, as the totals are declared there and do not cover the art of
// the panels.
TEST(GeneratedArt, FamiliesHoldWhatTheManifestDeclares)
{
    ArtGen::ArtSet manifest;
    everyEntry(&manifest);
    std::map<std::string, int> onDisk;
    // Indexing the map creates the family even when no file is found. A missing family then shows
    // as 0 against its declared total instead of dropping out of the comparison.
    for (const auto& entry : manifest.entries)
        for (const auto& name : entry.outputs)
            onDisk[entry.family] +=
                std::filesystem::is_regular_file(ArtTest::generated() / "images" / (name + "@2x.png"));
    EXPECT_EQ(onDisk, manifest.declaredTotals);
}

TEST(GeneratedArt, ArtVersionStampTravelsWithTheResources)
{
    const std::string stamp = ArtTest::readBytes(ArtTest::generated() / "art-version");
    // Checks the length only, 64 digits and the line end, so the test does not need changing when
    // the art does.
    EXPECT_EQ(stamp.size(), 65u); // a SHA-256 in hex and a newline
}

} // namespace

// A numbered family's caption carries each one's number: the eight demo buttons are told
// apart (their captions differ, so their pixels do).
TEST(GeneratedArt, NumberedButtonsCarryTheirOwnNumber)
{
    ImageStore images({ArtTest::generated() / "images"}, false);
    // Takes the first two of the family as the sample to compare; their caption numbers are what
    // should differ.
    const auto first = images.named("Demo1Off"), second = images.named("Demo2Off");
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    // The loop uses the first image's size for both, so the widths must agree before pixels are
    // compared.
    ASSERT_EQ(first.pixelWidth(), second.pixelWidth());
    int differing = 0;
    for (int y = 0; y < first.pixelHeight(); ++y)
        for (int x = 0; x < first.pixelWidth(); ++x)
            differing += !(first.pixelAt(x, y) == second.pixelAt(x, y));
    // Asks for more than ten differing pixels, so that a stray pixel or two does not pass for a
    // different number.
    EXPECT_GT(differing, 10);
}

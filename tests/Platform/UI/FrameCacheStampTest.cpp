/*
 * Checks that cached frames are thrown away when the art version changes and kept when it does
 * not. refreshFrameCache compares a stamp file in the generated folder with one in the caches
 * folder, and returns how many frames it removed. Each test works in real folders that the fixture
 * makes and deletes.
 */
#include "Platform/UI/Drawing/FrameCacheStamp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Platform::UI::refreshFrameCache;

class FrameCacheStampTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folders.
        root_ = fs::temp_directory_path() / ("frame-stamp-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same id may have left.
        fs::remove_all(root_);
        fs::create_directories(root_ / "generated");
        fs::create_directories(root_ / "caches");
    }
    void TearDown() override { fs::remove_all(root_); }
    void put(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    fs::path root_;
    std::vector<std::string> warnings_;
    std::function<void(const std::string&)> warn_ = [this](const std::string& line) { warnings_.push_back(line); };
};

TEST_F(FrameCacheStampTest, FramesOfAnotherArtVersionGoAndFramesOfTheCurrentOneStay)
{
    put(root_ / "generated" / "art-version", "new\n");
    put(root_ / "caches" / "art-version", "old\n");
    put(root_ / "caches" / "DialFirst.png.bin", "stale frames");
    put(root_ / "caches" / "settings.json", "kept");

    // The stamps differ, so the one frame file goes, while the settings file beside it is left
    // alone.
    EXPECT_EQ(refreshFrameCache(root_ / "caches", root_ / "generated", warn_), 1);
    EXPECT_FALSE(fs::exists(root_ / "caches" / "DialFirst.png.bin"));
    EXPECT_TRUE(fs::exists(root_ / "caches" / "settings.json"));

    // The next start finds its own stamp and keeps the frames written since.
    put(root_ / "caches" / "DialFirst.png.bin", "current frames");
    EXPECT_EQ(refreshFrameCache(root_ / "caches", root_ / "generated", warn_), 0);
    EXPECT_TRUE(fs::exists(root_ / "caches" / "DialFirst.png.bin"));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(FrameCacheStampTest, CachesThatCannotBeWrittenWarnAndGoOn)
{
    put(root_ / "generated" / "art-version", "new\n");
    fs::remove_all(root_ / "caches");
    // A plain file in the folder's place makes the stamp unwritable whatever rights the user
    // running the test has.
    put(root_ / "caches", "a regular file where the folder should be");
    // The failure comes back as 0 removed and one warning, not as an exception.
    EXPECT_EQ(refreshFrameCache(root_ / "caches", root_ / "generated", warn_), 0);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("cannot write the art-version stamp"), std::string::npos);
}

} // namespace

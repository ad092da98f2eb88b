// Unpacking the groove archive into the Caches folder: once per archive date, the date kept
// only after a whole unpacking, and no entry of an archive ever written outside the folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MTK/Nxux/NXZipArchive.h"
#include "Application/Sources/DrumsMachine/Engine/DrumGrooveLibrary.h"
#include "MTK/LAF/AudioFileFixtures.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/TempFolder.h"
#include "ZipWriter.h"

namespace {

namespace fs = std::filesystem;
using DrumGrooveLibrary::kDefaultsKey;

// The path comes from a macro set by the build and names the real archive among the sources, so
// tests work on a copy and must not write to this file.
const fs::path kShipped = fs::path(TONEWELL_SOURCE_RESOURCES) / "DrumMachineGrooves.zip";
const char* const kGroove = "1Rock_RockA_2MainA_120_1.m4a";

// Each test gets a new temporary folder, its own copy of the shipped archive and in-memory
// defaults, so changed dates, damaged bytes and stored keys can't reach another test. SetUp only
// names the Caches folder without creating it, so a first unpacking has to cope with a folder that
// isn't there yet.
class GrooveArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        caches = folder / "Caches";
        archive = folder / "DrumMachineGrooves.zip";
        fs::copy_file(kShipped, archive);
    }
    fs::path Unpacked(const std::string& name) const { return caches / "DrumMachineGrooves" / name; }

    TestSupport::TempFolder folder;
    fs::path caches, archive;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
};

TEST_F(GrooveArchive, UnpacksOnceAndAgainOnlyForANewArchive)
{
    ASSERT_TRUE(DrumGrooveLibrary::checkUnzipFiles(archive, caches, *defaults));
    EXPECT_TRUE(fs::is_regular_file(Unpacked(kGroove)));
    EXPECT_EQ(fs::file_size(Unpacked(kGroove)),
              static_cast<uintmax_t>(LAFTest::ReadBytes(Unpacked(kGroove).string()).size()));
    const auto date = defaults->StringForKey(kDefaultsKey);
    ASSERT_TRUE(date.has_value());

    // The next start finds the folder and the date: nothing is unpacked.
    fs::remove(Unpacked(kGroove));
    EXPECT_TRUE(DrumGrooveLibrary::checkUnzipFiles(archive, caches, *defaults));
    // The deleted groove is the probe: a second unpacking would have brought it back.
    EXPECT_FALSE(fs::exists(Unpacked(kGroove)));

    // A changed archive (another date) is unpacked anew, over a folder emptied first.
    std::ofstream(Unpacked("stale.m4a")) << "old";
    // Only the modification time moves, the bytes stay the same, so the date alone has to trigger
    // the new unpacking.
    fs::last_write_time(archive, fs::last_write_time(archive) + std::chrono::hours(1));
    EXPECT_TRUE(DrumGrooveLibrary::checkUnzipFiles(archive, caches, *defaults));
    EXPECT_TRUE(fs::exists(Unpacked(kGroove)));
    EXPECT_FALSE(fs::exists(Unpacked("stale.m4a")));
    EXPECT_NE(defaults->StringForKey(kDefaultsKey), date);
}

TEST_F(GrooveArchive, ADamagedArchiveStoresNoDateAndTheNextStartTriesAgain)
{
    const auto bytes = LAFTest::ReadBytes(archive.string());
    auto flipped = bytes;
    // Inverting a byte always changes it, so all 64 bytes from the middle on differ from the
    // original.
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i)
        flipped[i] = static_cast<char>(~flipped[i]); // one entry's data no longer matches its checksum
    // Two kinds of damage: the first half lacks the directory that a ZIP file keeps at its end,
    // while the flipped copy has its directory but fails while an entry is unpacked.
    const std::vector<char> halves[] = {
        std::vector<char>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)), flipped};
    for (const auto& damaged : halves) {
        LAFTest::WriteBytes(archive.string(), damaged);
        EXPECT_FALSE(DrumGrooveLibrary::checkUnzipFiles(archive, caches, *defaults));
        // A date stored here would make the next start take a partly filled folder for a finished
        // one.
        EXPECT_FALSE(defaults->KeyExists(kDefaultsKey));
    }
    LAFTest::WriteBytes(archive.string(), bytes);
    EXPECT_TRUE(DrumGrooveLibrary::checkUnzipFiles(archive, caches, *defaults));
    EXPECT_TRUE(defaults->KeyExists(kDefaultsKey));
    EXPECT_TRUE(fs::is_regular_file(Unpacked(kGroove)));
}

TEST_F(GrooveArchive, NoEntryIsWrittenOutsideTheCachesFolder)
{
    const fs::path outside = folder / "outside";
    fs::create_directories(outside);
    // This file is the witness for the link below: emptying the old library folder through the
    // link would delete it.
    std::ofstream(outside / "keep.txt") << "mine";
    fs::create_directories(caches);
    // A link where the unpacked folder goes: removed, never followed.
    fs::create_directory_symlink(outside, caches / "DrumMachineGrooves");

    const std::string absolute = (outside / "absolute.m4a").string();
    {
        // The archive is written under a second name, closed at the end of this block, and only
        // then renamed over the fixture's copy.
        ZipWriter zip(archive.string() + ".hostile");
        const std::vector<char> data(100, 'x');
        // Unpacking starts in Caches, so this entry and the "up2" one would both land beside that
        // folder if their dots were followed.
        ASSERT_TRUE(zip.AddFile("../up.m4a", data));
        ASSERT_TRUE(zip.AddFile(absolute, data));
        ASSERT_TRUE(zip.AddFile("DrumMachineGrooves/../../up2.m4a", data));
        // This path would stay inside the library, yet it is refused too: the rule is about how
        // the name is written, not only where it leads.
        ASSERT_TRUE(zip.AddFile("DrumMachineGrooves/./dot.m4a", data));
        // The link has to come before the entry that passes through it, otherwise "through.m4a"
        // could never be led to the outside folder.
        ASSERT_TRUE(zip.AddLink("DrumMachineGrooves/link", outside.string()));
        ASSERT_TRUE(zip.AddFile("DrumMachineGrooves/link/through.m4a", data));
        ASSERT_TRUE(zip.AddFile("DrumMachineGrooves/ok.m4a", data));
        ASSERT_TRUE(zip.Close());
    }
    fs::rename(archive.string() + ".hostile", archive);
    EXPECT_FALSE(DrumGrooveLibrary::checkUnzipFiles(archive, caches, *defaults));
    EXPECT_FALSE(defaults->KeyExists(kDefaultsKey)) << "an archive with refused entries is not taken as unpacked";

    // A refused entry doesn't end the unpacking: the good entry after it is still written, though
    // the whole call reports failure.
    EXPECT_TRUE(fs::is_regular_file(Unpacked("ok.m4a")));
    // The refused link left "link" a plain folder inside the library.
    EXPECT_FALSE(fs::is_symlink(Unpacked("link")));
    EXPECT_TRUE(fs::is_regular_file(Unpacked("link/through.m4a")));
    std::vector<fs::path> outsideFiles(fs::directory_iterator(outside), fs::directory_iterator{});
    EXPECT_EQ(outsideFiles, std::vector<fs::path>{outside / "keep.txt"});
    std::vector<fs::path> top(fs::directory_iterator(folder.Path()), fs::directory_iterator{});
    // Directory iteration has no set order, so the names are sorted; the expected list is in byte
    // order, "C", "D", then "o".
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<fs::path>{caches, archive, outside}));

    // Calling the extraction directly shows what the library call reduces to false: the archive
    // opens, but five entries are refused, listed in archive order. "through.m4a" isn't among
    // them, because its parent is a plain folder.
    const ZipExtraction again = ExtractZipArchive(archive, caches);
    EXPECT_TRUE(again.opened);
    EXPECT_FALSE(again.complete);
    EXPECT_EQ(again.refused, (std::vector<std::string>{"../up.m4a", absolute, "DrumMachineGrooves/../../up2.m4a",
                                                       "DrumMachineGrooves/./dot.m4a", "DrumMachineGrooves/link"}));
}

TEST_F(GrooveArchive, ARefusedEntrySaysWhy)
{
    const std::vector<char> data(100, 'x');
    // A single name of 300 characters is over the 255 that common file systems allow, so this
    // entry passes the path check and fails only when the file is created.
    const std::string longName = "DrumMachineGrooves/" + std::string(300, 'n') + ".m4a";
    const struct {
        std::string entry;
        std::string why;
    } cases[] = {
        {"../up.m4a", "refused entry ../up.m4a: not a plain path inside the archive"},
        {"DrumMachineGrooves/" + std::string(300, 'f') + "/x.m4a", "refused entry DrumMachineGrooves/"},
        {longName, "cannot unpack " + longName + ": File name too long"},
    };
    for (const auto& c : cases) {
        const fs::path hostile = folder / "one.zip";
        {
            ZipWriter zip(hostile.string());
            ASSERT_TRUE(zip.AddFile(c.entry, data));
            ASSERT_TRUE(zip.Close());
        }
        const ZipExtraction result = ExtractZipArchive(hostile, caches);
        EXPECT_FALSE(result.complete) << c.entry;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the expected text.
        EXPECT_EQ(result.error.rfind(c.why, 0), 0u) << result.error;
        // An expected text ending in a slash is just the start of the message, so the system's
        // reason is looked for separately; for the other cases this repeats the check above.
        EXPECT_NE(result.error.find(c.why.back() == '/' ? "File name too long" : c.why), std::string::npos)
            << result.error;
    }
}

} // namespace

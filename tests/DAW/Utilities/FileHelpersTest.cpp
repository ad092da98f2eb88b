/*
 * Checks hashing and the replacing of files against real files in a temporary folder. The hash of
 * a file has to equal the hash of the same bytes in memory. Replacing is judged by its return
 * value, the content, the modification time and the number of entries left in the folder, so a
 * needless rewrite, a lost original or a leftover temporary file each shows up.
 */
#include "DAW/Utilities/FileHelpers.h"

#include "DAW/DawTestFiles.h"
#include "DAW/FileSizeLimit.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vorn::DAW::Utilities;

namespace {

// A file with an old modification time, so that a rewrite would show.
juce::File OldFile(const TestSupport::TempFolder& folder, const std::string& name, const std::string& text)
{
    const juce::File file((folder / name).string());
    DawTest::WriteText(file.getFullPathName().toStdString(), text);
    // Set after the write, which would itself move the time to now. juce::Time counts months from
    // 0.
    file.setLastModificationTime(juce::Time(2001, 0, 1, 0, 0));
    return file;
}

int FilesIn(const TestSupport::TempFolder& folder)
{
    return juce::File(folder.Path().string()).getNumberOfChildFiles(juce::File::findFilesAndDirectories);
}

} // namespace

TEST(FileHelpers, HashIsTheByteWiseProductSumOverDataAndFiles)
{
    EXPECT_EQ(FileHelpers::calculateDataHashCode("", 0), 0);
    // 'a' is 97 and 'b' is 98, and 97 * 65,599 + 98 = 6,363,201: the sum so far is multiplied
    // before the next byte is added.
    EXPECT_EQ(FileHelpers::calculateDataHashCode("ab", 2), 6363201);

    // Longer than one read chunk, with bytes above 127 (unsigned in the sum).
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text.push_back(static_cast<char>(i * 7));
    TestSupport::TempFolder folder;
    const auto file = OldFile(folder, "data.bin", "");
    file.replaceWithData(text.data(), text.size());
    EXPECT_EQ(FileHelpers::calculateFileHashCode(file), FileHelpers::calculateDataHashCode(text.data(), text.size()));
    // A missing file hashes to 0, so without this check the equality above could hold between two
    // failures.
    EXPECT_NE(FileHelpers::calculateFileHashCode(file), 0);
    EXPECT_EQ(FileHelpers::calculateFileHashCode(file.getSiblingFile("missing")), 0);
}

TEST(FileHelpers, SameBytesLeaveTheFileAndItsTimeAlone)
{
    TestSupport::TempFolder folder;
    const auto file = OldFile(folder, "p.daw", "same");
    const auto before = file.getLastModificationTime();

    EXPECT_TRUE(FileHelpers::overwriteFileWithNewDataIfDifferent(file, "same", 4));
    EXPECT_EQ(file.getLastModificationTime(), before);

    // Same size, other bytes: written.
    EXPECT_TRUE(FileHelpers::overwriteFileWithNewDataIfDifferent(file, "sane", 4));
    EXPECT_EQ(file.loadFileAsString(), "sane");
    EXPECT_NE(file.getLastModificationTime(), before);
    EXPECT_EQ(FilesIn(folder), 1) << "no temporary file left beside it";
}

TEST(FileHelpers, FailedWritesKeepTheOldFile)
{
    TestSupport::TempFolder folder;
    const auto file = OldFile(folder, "p.daw", "old content");

    {
        // The braces end the limit before the checks and writes further down; 11 bytes cannot fit
        // within 4.
        DawTest::FileSizeLimit fullDisk(4);
        EXPECT_FALSE(FileHelpers::overwriteFileWithNewDataIfDifferent(file, "new content", 11));
    }
    EXPECT_EQ(file.loadFileAsString(), "old content");
    EXPECT_EQ(FilesIn(folder), 1);

    // A directory standing where the file goes, empty or not.
    const auto empty = file.getSiblingFile("empty.daw");
    ASSERT_TRUE(empty.createDirectory());
    // Tried apart from the full directory because an empty one can be deleted like a file, so a
    // delete-then-rename replacement would destroy it.
    EXPECT_FALSE(FileHelpers::overwriteFileWithNewDataIfDifferent(empty, "x", 1));
    EXPECT_TRUE(empty.isDirectory());
    const auto directory = file.getSiblingFile("taken.daw");
    ASSERT_TRUE(directory.createDirectory());
    directory.getChildFile("inside").replaceWithText("kept");
    EXPECT_FALSE(FileHelpers::overwriteFileWithNewDataIfDifferent(directory, "x", 1));
    EXPECT_TRUE(directory.isDirectory());
    EXPECT_EQ(directory.getChildFile("inside").loadFileAsString(), "kept");

    // A folder that does not exist.
    EXPECT_FALSE(FileHelpers::overwriteFileWithNewDataIfDifferent(file.getSiblingFile("no/such.daw"), "x", 1));
}

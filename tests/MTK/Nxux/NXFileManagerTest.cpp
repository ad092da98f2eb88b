/*
 * Tests path building, file operations and memory mapping against real files in a temporary
 * folder. Each test that touches the disk creates its own folder, so it starts from a known state
 * and does not depend on the others. Much of the behaviour hangs on the text of a path: a trailing
 * separator marks a folder, and the operations that empty or remove a folder do nothing without
 * it. Other checks establish what happens when a source is missing or a file cannot be mapped.
 */
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/NXMemoryMappedFile.h"
#include "MTK/Nxux/NXPathHelpers.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Creates missing parent folders and replaces existing content. The stream is a temporary, so it
// is flushed and closed by the end of the statement and callers can use the file at once.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(NXFileManager, BuildsPathsInTheApplicationFolders)
{
    TestSupport::TempFolder temp;
    NXFileManager files(Platform::Folders::UnderRoot(temp.Path(), "/res"));
    EXPECT_EQ(files.pathInAppResources("click.wav"), "/res/click.wav");
    EXPECT_EQ(files.pathInAppDocuments("a.daw"), (temp / "Documents").string() + "/a.daw");
    EXPECT_EQ(files.pathInAppTemporary("x"), (temp / "tmp/x").string());

    // Asking for the path does not create the folder; the first pathInAppPrivate does.
    EXPECT_FALSE(fs::exists(files.appPrivatePath()));
    EXPECT_EQ(files.pathInAppPrivate("p.xml"), files.appPrivatePath() + "/p.xml");
    EXPECT_TRUE(fs::is_directory(files.appPrivatePath()));
    // Removing the folder exposes whether a second call sets it up again. It does not, so a folder
    // deleted during the run stays away.
    fs::remove_all(files.appPrivatePath());
    files.pathInAppPrivate("p.xml"); // set up once per run only
    EXPECT_FALSE(fs::exists(files.appPrivatePath()));

    // Unlike the call above, this one creates its folder although the private folder around it has
    // just been removed.
    const std::string userTemporary = files.appUserTemporaryPath();
    EXPECT_EQ(userTemporary, files.appPrivatePath() + "/temporary");
    EXPECT_TRUE(fs::is_directory(userTemporary));
    // The mask drops the special bits; what is left has to be read, write and search for the owner
    // alone.
    EXPECT_EQ(fs::status(userTemporary).permissions() & fs::perms::all, fs::perms::owner_all);
    // Placed in a subfolder so that the cleanup has to go deeper than one level, while the
    // temporary folder itself must remain.
    WriteFile(fs::path(userTemporary) / "old/take.wav", "x");
    files.createAndClenaupUserTemporary();
    EXPECT_TRUE(fs::is_directory(userTemporary));
    EXPECT_TRUE(fs::is_empty(userTemporary));
}

TEST(NXFileManager, CopiesMovesAndRemoves)
{
    TestSupport::TempFolder temp;
    const std::string folder = (temp / "dest").string();
    NXFileManager::createDirectoryAtPath(folder);
    WriteFile(temp / "song.wav", "new");
    WriteFile(temp / "dest/song.wav", "old");
    // The second argument is the folder. The file keeps its name there and overwrites the one
    // already present.
    NXFileManager::copyFile((temp / "song.wav").string(), folder);
    std::ifstream copied(temp / "dest/song.wav");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "new");

    WriteFile(temp / "take.wav", "t");
    NXFileManager::moveFile((temp / "take.wav").string(), folder);
    EXPECT_FALSE(fs::exists(temp / "take.wav"));
    EXPECT_TRUE(fs::exists(temp / "dest/take.wav"));

    // A copy of a file that is not there leaves the destination alone.
    NXFileManager::copyFile((temp / "missing.wav").string(), folder);
    NXFileManager::moveFile((temp / "song.wav").string(), folder);
    // Covers both calls above: the failed copy did not delete the old file, and the move onto an
    // existing name left one in place.
    EXPECT_TRUE(fs::exists(temp / "dest/song.wav"));

    // An empty path has to be accepted and do nothing.
    NXFileManager::removePath("");
    NXFileManager::removePath(folder);
    EXPECT_FALSE(fs::exists(folder));
}

TEST(NXFileManager, RemovesFolderContentsOnlyForAFolderPath)
{
    TestSupport::TempFolder temp;
    WriteFile(temp / "box/a.txt", "a");
    WriteFile(temp / "box/sub/b.txt", "b");
    WriteFile(temp / "boxa.txt", "sibling"); // "box" + "a.txt"
    // Without the trailing separator nothing is removed, neither the folder's files nor the
    // sibling whose path merely begins with the same text.
    NXFileManager::removeAllFilesInFolder((temp / "box").string());
    EXPECT_TRUE(fs::exists(temp / "box/a.txt"));
    EXPECT_TRUE(fs::exists(temp / "boxa.txt"));
    // Now subfolders go as well, while the folder itself stays.
    NXFileManager::removeAllFilesInFolder((temp / "box").string() + "/");
    EXPECT_TRUE(fs::is_empty(temp / "box"));
    EXPECT_TRUE(fs::exists(temp / "boxa.txt"));
}

TEST(NXFileManager, SizesFoldersIn64BitsWithoutChangingTheWorkingFolder)
{
    TestSupport::TempFolder temp;
    WriteFile(temp / "d/a.bin", std::string(1000, 'a'));
    WriteFile(temp / "d/deep/b.bin", std::string(24, 'b'));
    // A sparse file of 3 GiB: beyond 32 bits without using the disk.
    {
        // The inner scope closes the new, empty file before it is resized.
        std::ofstream big(temp / "d/deep/big.bin", std::ios::binary);
    }
    // 3ull << 30 is 3221225472, above the signed 32-bit limit of 2147483647; the suffix keeps the
    // shift itself from overflowing an int.
    fs::resize_file(temp / "d/deep/big.bin", 3ull << 30);
    const fs::path before = fs::current_path();
    // Only file bytes count, at every depth: 1000 + 24 = 1024 plus the sparse file.
    EXPECT_EQ(NXFileManager::sizeOfDirectory((temp / "d").string()), 1024u + (3ull << 30));
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(NXFileManager::sizeOfDirectory((temp / "missing").string()), 0u);
}

TEST(NXFileManager, ComparesAndCopiesModificationDates)
{
    TestSupport::TempFolder temp;
    WriteFile(temp / "a", "a");
    WriteFile(temp / "b", "b");
    const std::string a = (temp / "a").string(), b = (temp / "b").string();
    // Two files written one after the other might share a time stamp, so one is moved back far
    // enough to differ for certain.
    ASSERT_TRUE(
        NXFileManager::setFilePathModificationDate(a, fs::file_time_type::clock::now() - std::chrono::hours(5)));
    EXPECT_FALSE(NXFileManager::fileExistsAtPathAndHaveSameModificationDateOf(a, b));
    NXFileManager::copyFileModificationDateFrom(a, b);
    EXPECT_TRUE(NXFileManager::fileExistsAtPathAndHaveSameModificationDateOf(a, b));
    EXPECT_FALSE(NXFileManager::fileExistsAtPathAndHaveSameModificationDateOf((temp / "none").string(), b));

    NXFileManager files(Platform::Folders::UnderRoot(temp.Path(), temp / "res"));
    EXPECT_GT(files.getAvailableMegabytesOnMainVolume(), 0); // Documents does not exist yet
}

TEST(NXPath, SplitsAndRebuildsPathText)
{
    EXPECT_EQ(NXPath::pathFileName("/a/b/song.wav"), "song.wav");
    // The extension starts at the last dot of the file name. Dots in folder names, and one that
    // begins the name, do not count.
    EXPECT_EQ(NXPath::pathFileExtension("/a/b/song.take.wav"), "wav");
    EXPECT_EQ(NXPath::pathFileExtension("/a.d/noext"), "");
    EXPECT_EQ(NXPath::pathFileExtension("/a/.hidden"), "");
    EXPECT_EQ(NXPath::pathWithoutExtension("/a/b/song.wav"), "/a/b/song");
    EXPECT_EQ(NXPath::pathReplaceExtension("/a/song.wav", "peak"), "/a/song.peak");
    // The separator is kept, so a file name can be appended directly, as pathReplaceName shows.
    EXPECT_EQ(NXPath::pathWithoutFileName("/a/b/song.wav"), "/a/b/");
    EXPECT_EQ(NXPath::pathReplaceName("/a/b/song.wav", "x.aif"), "/a/b/x.aif");
    // Decided from the text alone: the path need not exist.
    EXPECT_FALSE(NXPath::pathIsFolder(""));
    EXPECT_TRUE(NXPath::pathIsFolder("/a/"));
    EXPECT_EQ(NXPath::pathWithoutFolderSeparator("/a/"), "/a");
    EXPECT_EQ(NXPath::pathMakeWithFolderSeparator("/a"), "/a/");
    EXPECT_EQ(NXPath::pathMakeWithFolderSeparator("/a/"), "/a/");

    // Rejects whatever could name something other than an entry directly inside a folder: empty
    // text, the dot names and anything with a separator.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "/abs"})
        EXPECT_FALSE(NXPath::isPlainFileName(bad)) << bad;
    EXPECT_TRUE(NXPath::isPlainFileName("My Song (2).daw"));
}

TEST(NXPath, RemovesFilesAndFolders)
{
    TestSupport::TempFolder temp;
    WriteFile(temp / "f/x/y.txt", "y");
    WriteFile(temp / "one.txt", "1");
    const std::string folder = (temp / "f").string();
    EXPECT_TRUE(NXPath::pathExists(folder));
    EXPECT_FALSE(NXPath::pathRemoveFolder(folder)); // not a folder path
    EXPECT_TRUE(NXPath::pathRemoveFolder(folder + "/"));
    EXPECT_FALSE(NXPath::pathExists(folder));
    EXPECT_TRUE(NXPath::pathRemove((temp / "one.txt").string()));
    // The second removal finds nothing and reports false.
    EXPECT_FALSE(NXPath::pathRemove((temp / "one.txt").string()));
}

TEST(NXMemoryMappedFile, MapsWholeFilesAndRefusesWhatCannotBeMapped)
{
    TestSupport::TempFolder temp;
    WriteFile(temp / "data.bin", "mapped bytes");
    const auto file = NXMemoryMappedFile::mappedFileWithPath((temp / "data.bin").string());
    ASSERT_TRUE(file);
    // The length is passed because mapped bytes carry no terminating NUL.
    EXPECT_EQ(std::string(static_cast<const char*>(file->data()), file->length()), "mapped bytes");

    // The system refuses a mapping of length zero, so an empty file gives null just as a missing
    // one does.
    WriteFile(temp / "empty.bin", "");
    EXPECT_EQ(NXMemoryMappedFile::mappedFileWithPath((temp / "empty.bin").string()), nullptr);
    EXPECT_EQ(NXMemoryMappedFile::mappedFileWithPath((temp / "missing.bin").string()), nullptr);
    EXPECT_EQ(NXMemoryMappedFile::mappedFileWithPath(temp.Path().string()), nullptr); // a folder

    const void* data = nullptr;
    size_t length = 0;
    // Failure is returned as an errno value, and data is null afterwards.
    EXPECT_EQ(NXMemoryMappedFile::mapFilePath((temp / "missing.bin").string(), data, length), ENOENT);
    EXPECT_EQ(data, nullptr);
}

/*
 * Sends audio files through the general pasteboard and back, on files made in a temporary folder.
 * Copying first puts the file into a private temporary folder and then lays it on the pasteboard
 * as a row of pieces; pasting joins the pieces into one file in that same folder. The tests check
 * the size of the pieces, the joined bytes and the folder's permissions. They also check that a
 * call that cannot be carried out returns a false or empty result.
 */
#include "MTK/Nxux/Widgets/UXAudioPasteboard.h"
#include "Platform/UI/Services/Pasteboard.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using Platform::UI::Pasteboard;

namespace {

std::vector<char> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file of `length` bytes that differ from piece to piece.
fs::path writeFile(const fs::path& file, std::size_t length)
{
    std::vector<char> bytes(length);
    // The term i * 7 alone repeats every 256 bytes, which divides 5 MiB evenly, so every piece
    // would look alike. Adding i / 4093 shifts the pattern at other offsets in each piece, and
    // swapped pieces then show in the comparison.
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 4093) & 0xff);
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(length));
    return file;
}

// The general pasteboard is shared by the whole process, so it is emptied after each test. The
// members are built in the order written, as the file manager needs the folder and the pasteboard
// needs the file manager.
class UXAudioPasteboardTest : public testing::Test {
protected:
    void TearDown() override { Pasteboard::general().clear(); }
    TestSupport::TempFolder root;
    NXFileManager files{Platform::Folders::UnderRoot(root.Path(), root / "resources")};
    UXAudioPasteboard pasteboard{files};
};

} // namespace

TEST_F(UXAudioPasteboardTest, AFileTravelsInPiecesOfFiveMebibytesAndComesBackWhole)
{
    constexpr std::size_t MiB = 1024 * 1024;
    const struct {
        std::size_t length;
        std::vector<std::size_t> pieces;
    } cases[] = {{12 * MiB, {5 * MiB, 5 * MiB, 2 * MiB}}, {10 * MiB, {5 * MiB, 5 * MiB, 0}}, {100, {100}}};
    // A length that is an exact multiple of 5 MiB ends with an empty piece: 10 MiB gives 5, 5 and
    // 0. A file shorter than one piece travels as a single item.
    for (const auto& c : cases) {
        const fs::path source = writeFile(root / "take.wav", c.length);
        ASSERT_TRUE(pasteboard.copyAudioFile(source.string())) << c.length;
        std::vector<std::size_t> pieces;
        for (const auto& item : Pasteboard::general().items())
            pieces.push_back(item.at(Pasteboard::kGenericAudioType).size());
        EXPECT_EQ(pieces, c.pieces) << c.length;
        EXPECT_TRUE(pasteboard.hasItemsToPaste());

        const auto pasted = pasteboard.pasteAudioFile();
        ASSERT_TRUE(pasted) << c.length;
        // The pasted file has a fixed name without extension, so each round writes over the result
        // of the one before.
        EXPECT_EQ(fs::path(*pasted), fs::path(files.appUserTemporaryPath()) / "temp-pasteboard");
        EXPECT_EQ(bytesOf(*pasted), bytesOf(source)) << c.length;
    }
    // The copy went through the private temporary folder under the source's extension.
    EXPECT_TRUE(fs::exists(fs::path(files.appUserTemporaryPath()) / "temp.wav"));
    // Masking with perms::all drops the set-id and sticky bits. What remains must be read, write
    // and search for the owner and nothing for others.
    EXPECT_EQ(fs::status(files.appUserTemporaryPath()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(UXAudioPasteboardTest, NothingToPasteOrNoWayToCopyGivesNone)
{
    EXPECT_FALSE(pasteboard.hasItemsToPaste());
    EXPECT_FALSE(pasteboard.pasteAudioFile());
    // Text on the pasteboard is not audio, so there is still nothing to paste.
    Pasteboard::general().setString("words");
    EXPECT_FALSE(pasteboard.hasItemsToPaste());
    EXPECT_FALSE(pasteboard.pasteAudioFile());

    EXPECT_FALSE(pasteboard.copyAudioFile((root / "missing.wav").string()));
    EXPECT_EQ(Pasteboard::general().string(), "words"); // left as it was

    // Copying the private copy itself keeps it.
    const fs::path copy = fs::path(files.appUserTemporaryPath()) / "temp.aif";
    // This is the very path the private copy of an .aif file is given, so source and target are
    // one file. Clearing the target first would destroy the source.
    writeFile(copy, 300);
    ASSERT_TRUE(pasteboard.copyAudioFile(copy.string()));
    EXPECT_EQ(Pasteboard::general().items().at(0).at(Pasteboard::kGenericAudioType).size(), 300u);

    // A private folder that cannot be made: neither way works.
    TestSupport::TempFolder other;
    // A regular file stands where the root folder should be, so no folder can be made below it.
    std::ofstream(other / "blocked") << "a file where the folder should be";
    NXFileManager blocked(Platform::Folders::UnderRoot(other / "blocked", other / "resources"));
    UXAudioPasteboard nowhere(blocked);
    // The source exists and the pasteboard still holds the 300 bytes from above, so the private
    // folder is the only reason for either call to fail.
    EXPECT_FALSE(nowhere.copyAudioFile(copy.string()));
    EXPECT_FALSE(nowhere.pasteAudioFile());
}

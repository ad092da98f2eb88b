// An archive from outside may not grow without bound when unpacked: past its entry count or
// its unpacked size it is refused, however small the archive file is.

#include <gtest/gtest.h>

#include <filesystem>

#include "MTK/Nxux/NXZipArchive.h"
#include "Support/TempFolder.h"
#include "ZipWriter.h"

namespace {

namespace fs = std::filesystem;

TEST(ZipArchiveLimits, AnArchivePastAnyLimitIsNotComplete)
{
    TestSupport::TempFolder folder;
    const fs::path archive = folder / "two.zip";
    {
        ZipWriter zip(archive.string());
        // A kilobyte of zeros deflates to a few bytes: the size cap reads what is unpacked.
        ASSERT_TRUE(zip.AddFile("a.txt", std::vector<char>(1000, '\0')));
        ASSERT_TRUE(zip.AddFile("b.txt", std::vector<char>(1000, '\0')));
        ASSERT_TRUE(zip.Close());
    }
    ASSERT_LT(fs::file_size(archive), 1000u);
    const struct {
        const char* what;
        ZipLimits limits;
        bool complete;
        const char* error;
    } cases[] = {
        {"within every limit", {1 << 20, 2, 2000}, true, ""},
        {"one entry too many", {1 << 20, 1, 2000}, false, "more than 1 entries"},
        {"one byte too many", {1 << 20, 2, 1999}, false, "more than its limit"},
        {"the archive file too large", {100, 2, 2000}, false, "larger than"},
    };
    for (const auto& c : cases) {
        const fs::path into = folder / c.what;
        const ZipExtraction result = ExtractZipArchive(archive, into, c.limits);
        EXPECT_EQ(result.complete, c.complete) << c.what;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
    }
    EXPECT_EQ(fs::file_size(folder / "within every limit" / "b.txt"), 1000u);
    EXPECT_FALSE(fs::exists(folder / "one entry too many" / "b.txt"));
}

} // namespace

/*
 * Writes small files into temporary folders, some with a step made to fail, and reads them back to
 * see which contents survived. The rule under test is all or nothing: a write that returns false
 * leaves the previous file whole.
 */
#include "Platform/Folders/AtomicFile.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using Platform::AtomicWriteStep;
using Platform::WriteFileAtomically;

namespace {

std::string Contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(AtomicFile, CreatesTheFolderAndReplacesTheFile)
{
    TestSupport::TempFolder temp;
    const auto path = temp / "sub/dir/file.txt";
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    ASSERT_TRUE(WriteFileAtomically(path, "second"));
    EXPECT_EQ(Contents(path), "second");
}

TEST(AtomicFile, AWriteCutAtAnyStepLeavesTheOldFile)
{
    for (const auto step :
         {AtomicWriteStep::Open, AtomicWriteStep::Write, AtomicWriteStep::Flush, AtomicWriteStep::Rename}) {
        TestSupport::TempFolder temp;
        const auto path = temp / "file.txt";
        ASSERT_TRUE(WriteFileAtomically(path, "old contents"));
        // The callback is asked before each step and stops the write by returning false. With step
        // equal to Flush, Open and Write go ahead and the write ends there. The new text is 10000
        // bytes, so even a partial overwrite would show.
        EXPECT_FALSE(
            WriteFileAtomically(path, std::string(10000, 'n'), [step](AtomicWriteStep s) { return s != step; }));
        EXPECT_EQ(Contents(path), "old contents") << static_cast<int>(step);
    }
}

TEST(AtomicFile, AFolderThatCannotBeWrittenFailsCleanly)
{
    TestSupport::TempFolder temp;
    // A plain file where the folder should be.
    ASSERT_TRUE(WriteFileAtomically(temp / "blocker", "x"));
    EXPECT_FALSE(WriteFileAtomically(temp / "blocker/file.txt", "data"));
    EXPECT_EQ(Contents(temp / "blocker"), "x");
}

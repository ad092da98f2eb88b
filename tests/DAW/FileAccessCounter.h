#pragma once
// Counts file accesses made by the current thread while a scope is open: opening,
// creating, removing or renaming a path, and reading or writing a regular file. The studio
// test executable replaces those C library calls to feed it, so a test can prove that a
// real-time path touches no file:
//
//     DawTest::FileAccessCounter files;
//     engine.process(...);
//     EXPECT_EQ(files.Accesses(), 0);

#include <cstddef>

namespace DawTest {

class FileAccessCounter {
public:
    FileAccessCounter() noexcept;
    ~FileAccessCounter();
    FileAccessCounter(const FileAccessCounter&) = delete;
    FileAccessCounter& operator=(const FileAccessCounter&) = delete;

    std::size_t Accesses() const noexcept;

private:
    std::size_t start_;
    bool wasCounting_;
};

} // namespace DawTest

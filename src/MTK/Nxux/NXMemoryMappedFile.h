#pragma once
// A whole file mapped read-only and private; the bytes stay valid while the object lives.

#include <cstddef>
#include <memory>
#include <string>

class NXMemoryMappedFile {
public:
    NXMemoryMappedFile() = default;
    ~NXMemoryMappedFile();
    NXMemoryMappedFile(const NXMemoryMappedFile&) = delete;
    NXMemoryMappedFile& operator=(const NXMemoryMappedFile&) = delete;

    // Null when the file cannot be opened, inspected or mapped (an empty file cannot be
    // mapped either).
    static std::unique_ptr<NXMemoryMappedFile> mappedFileWithPath(const std::string& path);

    // Maps the file in place of what was mapped before; true on success.
    bool openPath(const std::string& path);
    // 0, or the system error number of the step that failed; the file is closed either way.
    static int mapFilePath(const std::string& path, const void*& data, size_t& length);

    const void* data() const { return data_; }
    size_t length() const { return length_; }

private:
    void unmap();

    const void* data_ = nullptr;
    size_t length_ = 0;
};

#pragma once
// Writes a zip archive with minizip: entries deflated, with a fixed date so the same
// contents always give the same bytes. Entry names are written as given (tests make hostile
// ones on purpose).

#include <string>
#include <vector>

class ZipWriter {
public:
    explicit ZipWriter(const std::string& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool IsOpen() const { return zip_ != nullptr; }
    bool AddFile(const std::string& entry, const std::vector<char>& bytes);
    // An entry marked as a symbolic link to target, as an archiver on Linux stores one.
    bool AddLink(const std::string& entry, const std::string& target);
    // Writes the central directory; false when the archive is not complete.
    bool Close();

private:
    bool Add(const std::string& entry, const char* data, size_t size, unsigned long externalAttributes);

    void* zip_ = nullptr;
};

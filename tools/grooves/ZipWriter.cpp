/*
 * Wraps one minizip handle: the constructor opens it, AddFile and AddLink pass their bytes and a
 * Unix mode to Add, and Close finishes the archive. The destructor closes too but drops the
 * result, so callers that need it call Close themselves.
 */
#include "ZipWriter.h"

#include <minizip/zip.h>
#include <sys/stat.h>

namespace {
// The high byte names Unix as the host system, so that readers take the upper 16 bits of the
// external attributes as a file mode.
constexpr int kVersionMadeByUnix = 3 << 8;
}

ZipWriter::ZipWriter(const std::string& path) : zip_(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}

ZipWriter::~ZipWriter() { Close(); }

bool ZipWriter::AddFile(const std::string& entry, const std::vector<char>& bytes)
{
    return Add(entry, bytes.data(), bytes.size(), static_cast<unsigned long>(S_IFREG | 0644) << 16);
}

bool ZipWriter::AddLink(const std::string& entry, const std::string& target)
{
    return Add(entry, target.data(), target.size(), static_cast<unsigned long>(S_IFLNK | 0777) << 16);
}

bool ZipWriter::Add(const std::string& entry, const char* data, size_t size, unsigned long externalAttributes)
{
    if (!zip_)
        return false;
    zip_fileinfo info{};
    info.tmz_date = tm_zip{0, 0, 12, 1, 0, 2024};
    info.external_fa = externalAttributes;
    if (zipOpenNewFileInZip4_64(zip_, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0,
                                -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeByUnix, 0,
                                0) != ZIP_OK)
        return false;
    const bool written = zipWriteInFileInZip(zip_, data, static_cast<unsigned>(size)) == ZIP_OK;
    // The entry is closed even when the write failed, and either failure gives false.
    return zipCloseFileInZip(zip_) == ZIP_OK && written;
}

bool ZipWriter::Close()
{
    if (!zip_)
        return false;
    const bool ok = zipClose(zip_, nullptr) == ZIP_OK;
    // Clearing the handle keeps the destructor from closing it twice; a second Close returns
    // false.
    zip_ = nullptr;
    return ok;
}

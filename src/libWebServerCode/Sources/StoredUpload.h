#pragma once
// An uploaded song while it arrives: a hidden temporary file in the songs folder, which gets
// its real name only once the upload is complete. Never replaces a file: a name in use gets
// the next free one ("Song 2.mp3"), also when two uploads finish at once. A temporary file
// that is not kept is removed, so a cut upload leaves nothing behind.

#include <cstddef>
#include <filesystem>
#include <string>

class StoredUpload {
public:
    explicit StoredUpload(const std::filesystem::path& folder);
    ~StoredUpload();
    StoredUpload(const StoredUpload&) = delete;
    StoredUpload& operator=(const StoredUpload&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // False on a write error (a full disk): the upload cannot complete.
    bool write(const char* data, std::size_t size);
    // Closes the file and gives it `name` (a checked plain file name) in the folder. The
    // stored path, or empty when it could not be closed or named.
    std::string keepAs(const std::string& name);

private:
    bool close();

    std::filesystem::path folder_;
    std::filesystem::path temporary_;
    int fd_ = -1;
};

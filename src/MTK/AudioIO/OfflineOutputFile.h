#pragma once
// The file an offline render writes: a temporary file beside the final one, renamed over it
// only once it is complete, so a failed, stopped or killed run never touches the file that
// was there. A path that is a link is followed: the link's target is replaced and the link
// stays. Directories, devices, FIFOs and the input file itself are never written over.
//
// Temporaries are named ".<name>.tonewell-<pid>-XXXXXX.tmp". A killed run cannot remove its
// own, so opening removes every such file in the folder whose process no longer runs; runs
// still going (several may render into one folder) keep theirs.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>

class OfflineOutputFile {
public:
    // For tests: called before each write with the offset it starts at; a non-zero result
    // fails that write with this errno (a full disk is ENOSPC).
    using WriteFault = std::function<int(uint64_t offset)>;

    // Why `outputPath` cannot take a render of `inputPath`, as a short phrase ("it is a
    // directory", "the folder /x does not exist"), or empty when it can.
    static std::string RefusalReason(const std::string& outputPath, const std::string& inputPath);
    // The process id in a temporary's file name, or 0 when the name is no temporary of ours.
    static pid_t TemporaryOwner(const std::string& fileName);
    // Removes the temporaries in `folder` whose process is gone.
    static void RemoveStaleTemporaries(const std::filesystem::path& folder);

    explicit OfflineOutputFile(WriteFault fault = {});
    ~OfflineOutputFile(); // removes the temporary unless committed
    OfflineOutputFile(const OfflineOutputFile&) = delete;
    OfflineOutputFile& operator=(const OfflineOutputFile&) = delete;

    // Checks the path as RefusalReason does, removes stale temporaries beside the final
    // file and creates this run's temporary.
    bool Open(const std::string& outputPath, const std::string& inputPath);
    bool Write(const void* bytes, size_t size);
    bool WriteAt(uint64_t offset, const void* bytes, size_t size);
    // Flushes the temporary to disk and renames it over the final file.
    bool Commit();

    // Why the last call failed, as a short phrase.
    const std::string& Error() const { return error_; }

private:
    bool Fail(const std::string& what, int error);
    void Discard();

    WriteFault fault_;
    std::filesystem::path target_, temporary_;
    int fd_ = -1;
    uint64_t end_ = 0;
    std::string error_;
};

/*
 * Lets a writer fill a uniquely named temporary path and renames the result over the target only
 * if the writer reports success. On either failure it tries to remove the temporary file and
 * returns false, leaving the target as it was.
 */
#include "AtomicFile.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace ArtKit {

bool writeAtomically(const std::filesystem::path& file, const std::function<bool(const std::filesystem::path&)>& writer,
                     std::string* error)
{
    // The process id separates concurrent runs and the atomic counter separates threads within
    // one, so no two writers share a temporary path.
    static std::atomic<unsigned> serial{0};
    std::filesystem::path temporary = file;
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    std::error_code ec;
    if (!writer(temporary)) {
        std::filesystem::remove(temporary, ec);
        // A message the writer has already set is more exact, so it is kept.
        if (error && error->empty())
            *error = "cannot write " + temporary.string();
        return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        if (error)
            *error = "cannot rename over " + file.string();
        return false;
    }
    return true;
}

bool writeTextAtomically(const std::filesystem::path& file, const std::string& text, std::string* error)
{
    return writeAtomically(
        file,
        [&text](const std::filesystem::path& temporary) {
            std::ofstream out(temporary, std::ios::binary);
            out << text;
            // Flushing first makes a failed write show in the stream's state before success is
            // reported.
            return static_cast<bool>(out.flush());
        },
        error);
}

} // namespace ArtKit

/*
 * Reads and checks all the inputs, then paints the entries on a pool of threads that share one
 * atomic index, and reports images, bytes and time. Totals are checked per input, but name clashes
 * only on the merged list, since two files may claim the same name.
 */
#include "ArtRun.h"

#include "ArtEntry.h"
#include "AtomicFile.h"
#include "Painters.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace ArtGen {

RunReport runArt(const std::vector<std::filesystem::path>& inputs, const std::filesystem::path& folder, unsigned jobs)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<ArtEntry> entries;
    for (const auto& input : inputs) {
        ArtSet set = readArtFile(input);
        checkDeclaredTotals(set);
        for (auto& entry : set.entries)
            entries.push_back(std::move(entry));
    }
    checkUniqueOutputs(entries);
    std::filesystem::create_directories(folder);

    std::atomic<std::size_t> next{0};
    std::atomic<std::uintmax_t> bytes{0};
    std::atomic<std::size_t> images{0};
    std::mutex failureLock;
    std::string failure;
    const auto worker = [&] {
        // Each index is handed out once, so no two workers paint the same entry.
        for (std::size_t i = next++; i < entries.size(); i = next++) {
            try {
                for (const auto& [name, image] : paintEntry(entries[i])) {
                    const auto file = folder / (name + "@2x.png");
                    std::string error;
                    if (!ArtKit::writeAtomically(
                            file,
                            [&](const std::filesystem::path& temporary) { return image.writePng(temporary, &error); },
                            &error))
                        throw std::runtime_error(file.string() + ": " + error);
                    bytes += std::filesystem::file_size(file);
                    ++images;
                }
            } catch (const std::exception& e) {
                // An exception must not leave a thread's function, or the program terminates. The
                // first message is kept, and moving the index to the end stops the others after
                // their current entry.
                const std::lock_guard<std::mutex> hold(failureLock);
                if (failure.empty())
                    failure = e.what();
                next = entries.size();
            }
        }
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too; 0 or 1 jobs add no threads.
    for (unsigned t = 1; t < std::max(jobs, 1u); ++t)
        threads.emplace_back(worker);
    worker();
    for (auto& thread : threads)
        thread.join();
    // Read without the lock, which is fine once every thread has joined.
    if (!failure.empty())
        throw std::runtime_error(failure);
    return {images, bytes, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

} // namespace ArtGen

// Paints the interface's artwork from the art manifest and the panels' art list.
//
// Usage: artgen [--jobs N] OUT_DIR INPUT.json...

#include "ArtRun.h"

#include <iostream>
#include <string>
#include <thread>

// Exits with 0 on success, 1 when the run throws and 2 on wrong usage. The first argument that is
// not an option is the output folder and the rest are inputs.
int main(int argc, char** argv)
{
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is asked
    // for.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::filesystem::path> inputs;
    std::filesystem::path folder;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // std::atoi gives 0 for text that is not a number; the lower bound turns that, and
        // negative counts, into 1.
        if (argument == "--jobs" && i + 1 < argc)
            jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else if (folder.empty())
            folder = argument;
        else
            inputs.emplace_back(argument);
    }
    if (folder.empty() || inputs.empty()) {
        std::cerr << "usage: artgen [--jobs N] OUT_DIR INPUT.json...\n";
        return 2;
    }
    try {
        const auto report = ArtGen::runArt(inputs, folder, jobs);
        std::cout << "artgen: " << report.images << " images, " << report.bytes / 1024 << " KiB in " << report.seconds
                  << " s on " << jobs << " threads\n";
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

// Writes the menu archive each edition ships with, "<bundle identifier>.app.zip", into a
// folder: make_default_menu FOLDER EDITION... The same editions give the same bytes.

#include "Application/Sources/Editions/VornProductInformation.h"
#include "DefaultMenu.h"
#include "ZipWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Builds the entries once and writes the same ones into an archive for each edition. Each archive
// grows under a partial name and takes its final name only when complete, so a failed run leaves
// no half-written archive under the real name. The first failure ends the run with 1; archives
// finished before it stay.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_default_menu FOLDER EDITION...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const auto entries = DefaultMenu::Entries();
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path = folder / (BundleInfo::kIdentifierPrefix + std::string(argv[i]) + ".app.zip");
        const std::filesystem::path partial = path.string() + ".partial";
        ZipWriter zip(partial.string());
        bool ok = zip.IsOpen();
        for (const auto& [name, bytes] : entries)
            ok = ok && zip.AddFile(name, std::vector<char>(bytes.begin(), bytes.end()));
        // Close stands first so that it runs even after a failed entry, and before the rename or
        // removal.
        ok = zip.Close() && ok;
        std::error_code error;
        if (ok)
            std::filesystem::rename(partial, path, error);
        if (!ok || error) {
            std::filesystem::remove(partial, error);
            std::fprintf(stderr, "make_default_menu: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

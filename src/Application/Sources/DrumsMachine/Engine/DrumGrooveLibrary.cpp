/*
 * Keeps the unpacked grooves in step with the shipped archive and turns them into a tree.
 * checkUnzipFiles compares the archive's date with the stored one and unpacks again when they
 * differ; scanLibrary then reads the folder, so it should run after it. The scan recurses through
 * folders, and each accepted file is split into name components that place it in the tree.
 */
#include "Application/Sources/DrumsMachine/Engine/DrumGrooveLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "Application/Sources/DrumsMachine/Engine/DrumFileNameOrder.h"
#include "MTK/Nxux/NXZipArchive.h"
#include "MTK/Nxux/NXPathHelpers.h"
#include "Platform/Defaults/UserDefaults.h"

namespace DrumGrooveLibrary {
namespace {

namespace fs = std::filesystem;

// The archive's modification time as stored text; empty when it cannot be read.
std::string ArchiveDate(const fs::path& archive)
{
    std::error_code error;
    const auto time = fs::last_write_time(archive, error);
    if (error)
        return {};
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    return std::to_string(ns);
}

// Keeps empty parts: "a__b" gives "a", "" and "b", and text without a separator gives one part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t begin = 0;
    for (;;) {
        const size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return parts;
        begin = end + 1;
    }
}

} // namespace

std::string compressedAudioFilesPath(const fs::path& caches) { return (caches / kFolderName).string() + "/"; }

bool checkUnzipFiles(const fs::path& archive, const fs::path& caches, Platform::UserDefaults& defaults)
{
    const std::string date = ArchiveDate(archive);
    const fs::path folder = caches / kFolderName;
    std::error_code error;
    const auto stored = defaults.StringForKey(kDefaultsKey);
    if (fs::is_directory(fs::symlink_status(folder, error)) && stored && !date.empty() && *stored == date)
        return true;

    fs::remove_all(folder, error); // a link standing there goes, never what it points to
    // The target is caches, not folder, so the archive's entries must themselves begin with the
    // folder's name. The old folder is removed first, or files dropped from a newer archive would
    // still be scanned.
    const ZipExtraction extraction = ExtractZipArchive(archive, caches);
    if (!extraction.complete || date.empty()) {
        std::fprintf(stderr, "Drum grooves not unpacked: %s\n", extraction.error.c_str());
        return false;
    }
    // Stored last, so an unpacking cut short leaves no matching date behind.
    defaults.SetString(kDefaultsKey, date);
    defaults.Synchronize();
    return true;
}

void parseFolderForAudio(const std::string& folder, const DrumDisplayRenames& renames, Scan& scan)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    const DrumFileNameOrder order;
    // std::cref is needed because std::sort takes its comparator by value and DrumFileNameOrder
    // cannot be copied.
    std::sort(names.begin(), names.end(), std::cref(order));

    for (const auto& name : names) {
        const std::string path = folder + name;
        if (NXPath::pathFileExtension(name) == "m4a") {
            const auto components = Split(NXPath::pathWithoutExtension(name), '_');
            // "Rock_MainA_Groove1.m4a" has three parts and is taken; "Rock_MainA.m4a" has two and
            // is passed over.
            if (components.size() <= 2)
                continue;
            if (auto leaf = scan.root->addSoundPath(path, components, renames))
                scan.files.push_back(std::move(leaf));
        } else if (fs::is_directory(fs::symlink_status(path, error))) {
            // symlink_status keeps the descent out of linked folders, so a link back to a parent
            // cannot make it endless.
            parseFolderForAudio(path + "/", renames, scan);
        }
    }
}

Scan scanLibrary(const fs::path& caches)
{
    Scan scan{DrumMachineFile::MakeRoot(), {}};
    parseFolderForAudio(compressedAudioFilesPath(caches), displayRenamesRules(), scan);
    return scan;
}

} // namespace DrumGrooveLibrary

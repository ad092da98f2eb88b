#pragma once
// The groove library: the archive of M4A loops the program ships, unpacked once into the
// Caches folder, and the scan of the unpacked files into a tree of styles, substyles and
// grooves.

#include <filesystem>
#include <string>
#include <vector>

#include "Application/Sources/DrumsMachine/Engine/DrumMachineFile.h"

namespace Platform {
class UserDefaults;
}

namespace DrumGrooveLibrary {

inline constexpr const char* kArchiveName = "DrumMachineGrooves.zip";
inline constexpr const char* kFolderName = "DrumMachineGrooves";
// Holds the date of the archive that was last unpacked whole.
inline constexpr const char* kDefaultsKey = "DrumMachineGrooves.zip";

// caches/"DrumMachineGrooves/".
std::string compressedAudioFilesPath(const std::filesystem::path& caches);

// Unpacks the archive into caches unless the unpacked folder is there and the stored date is
// the archive's. The date is stored only after an unpacking without fault, so a failed one is
// tried again next time. True when the unpacked folder is up to date.
bool checkUnzipFiles(const std::filesystem::path& archive, const std::filesystem::path& caches,
                     Platform::UserDefaults& defaults);

struct Scan {
    DrumMachineFile::Ptr root;
    std::vector<DrumMachineFile::Ptr> files; // every groove leaf, in scan order
};

// Adds every M4A file with more than two name components under folder (a path ending in "/")
// to the scan's tree, in the file browser's order, descending into folders.
void parseFolderForAudio(const std::string& folder, const DrumDisplayRenames& renames, Scan& scan);

// A new tree of the unpacked library.
Scan scanLibrary(const std::filesystem::path& caches);

} // namespace DrumGrooveLibrary

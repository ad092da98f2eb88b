#pragma once
// What the add-song button offers. Below 20 MiB free where the songs are kept, nothing can
// be imported and the user is told so; otherwise the sources are Wi-Fi, File Sharing and,
// when the music folder exists, Music Library, then Cancel.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace PlayerAddSong {

constexpr std::uint64_t kMinimumFreeMegabytes = 20;
constexpr const char* kLowStorage =
    "Your device is running out of storage, please free some space before importing a song.";
constexpr const char* kWiFi = "Wi-Fi";
constexpr const char* kFileSharing = "File Sharing";
constexpr const char* kMusicLibrary = "Music Library";
constexpr const char* kCancel = "Cancel";

struct Menu {
    bool lowStorage = false;
    std::vector<std::string> buttons; // empty with low storage
};

Menu MenuFor(std::uint64_t freeBytes, bool musicFolderExists);
// Free bytes of the volume that holds `folder`; 0 when it cannot be measured.
std::uint64_t FreeBytes(const std::filesystem::path& folder);
// The File Sharing source's explanation, with the songs folder to copy files into.
std::string FileSharingText(const std::filesystem::path& songsFolder);

} // namespace PlayerAddSong

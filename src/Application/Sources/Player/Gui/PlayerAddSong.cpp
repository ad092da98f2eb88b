/*
 * Chooses the add-song menu from plain values, and supplies the free-space figure and the help
 * text that go with it.
 */
#include "Application/Sources/Player/Gui/PlayerAddSong.h"

namespace PlayerAddSong {

Menu MenuFor(std::uint64_t freeBytes, bool musicFolderExists)
{
    // The shift rounds down to whole MiB: one byte short of 20 MiB counts as 19 and is refused.
    if ((freeBytes >> 20) < kMinimumFreeMegabytes)
        return {true, {}};
    Menu menu;
    menu.buttons = {kWiFi, kFileSharing};
    if (musicFolderExists)
        menu.buttons.push_back(kMusicLibrary);
    menu.buttons.push_back(kCancel);
    return menu;
}

std::uint64_t FreeBytes(const std::filesystem::path& folder)
{
    std::error_code error;
    const auto space = std::filesystem::space(folder, error);
    // A failed measurement therefore reads as low storage.
    return error ? 0 : space.available;
}

std::string FileSharingText(const std::filesystem::path& songsFolder)
{
    return "To add songs, copy audio files into the Documents folder: " + songsFolder.string() + ".";
}

} // namespace PlayerAddSong

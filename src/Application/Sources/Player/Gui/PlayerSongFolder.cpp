/*
 * Works straight on the disk and keeps no state between calls. File system errors are taken as
 * error codes.
 */
#include "Application/Sources/Player/Gui/PlayerSongFolder.h"

namespace fs = std::filesystem;

namespace PlayerSongFolder {

std::vector<std::string> ListSongs(const fs::path& songsFolder)
{
    std::vector<std::string> songs;
    std::error_code error;
    fs::directory_iterator entries(songsFolder, error);
    // A failed open or step ends the loop; songs found before it are still returned.
    for (const fs::directory_iterator end; !error && entries != end; entries.increment(error)) {
        const fs::path& path = entries->path();
        const std::string name = path.filename().string();
        // Kept apart from `error`: an entry whose type cannot be read is listed, and the loop goes
        // on.
        std::error_code kind;
        if (name.empty() || name.front() == '.' || entries->is_directory(kind) || path.extension() == ".xml")
            continue;
        songs.push_back(path.string());
    }
    return songs;
}

std::string RowTitle(const std::string& songPath) { return fs::path(songPath).stem().string(); }

fs::path ConvertedCopy(const fs::path& convertedFolder, const std::string& songPath)
{
    // Keeping the extension gives Song.mp3 and Song.m4a separate copies.
    return convertedFolder / (fs::path(songPath).filename().string() + ".wav");
}

bool HasCurrentCopy(const fs::path& convertedFolder, const std::string& songPath)
{
    std::error_code songError, copyError;
    const auto song = fs::last_write_time(songPath, songError);
    const auto copy = fs::last_write_time(ConvertedCopy(convertedFolder, songPath), copyError);
    // Equal, not newer: a song replaced by an older file makes the copy stale too.
    return !songError && !copyError && song == copy;
}

void DeleteSong(const fs::path& convertedFolder, const std::string& songPath)
{
    std::error_code error;
    fs::remove(songPath, error);
    fs::remove(ConvertedCopy(convertedFolder, songPath), error);
}

} // namespace PlayerSongFolder

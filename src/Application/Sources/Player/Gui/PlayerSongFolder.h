#pragma once
// The songs the player lists and the decoded copies it plays in their place. Songs are the
// entries of the songs folder (Documents) that are not hidden, not folders and whose
// extension is not exactly "xml" (the presets' documents), in the order the folder lists
// them. A song the player cannot play directly has a WAV copy in the converted folder, named
// after the song's whole file name ("Song.mp3.wav"); the copy is current while its
// modification date equals the song's.

#include <filesystem>
#include <string>
#include <vector>

namespace PlayerSongFolder {

// Full paths; an unreadable or missing folder lists nothing.
std::vector<std::string> ListSongs(const std::filesystem::path& songsFolder);
// What a row shows: the file name without its extension.
std::string RowTitle(const std::string& songPath);
std::filesystem::path ConvertedCopy(const std::filesystem::path& convertedFolder, const std::string& songPath);
// False when either file is missing (a song deleted while listed) or the dates differ.
bool HasCurrentCopy(const std::filesystem::path& convertedFolder, const std::string& songPath);
// Deletes the song and its copy; files already gone are no error.
void DeleteSong(const std::filesystem::path& convertedFolder, const std::string& songPath);

} // namespace PlayerSongFolder

#pragma once
// What the import tasks ask of the player screen that starts them: its folders, whether the
// file player takes a song as it is, and the calls back when a task has changed its songs.

#include <string>

class PlayerScreenHost {
public:
    virtual ~PlayerScreenHost() = default;
    // Documents: where songs are listed.
    virtual std::string songReadyDestination() const = 0;
    // Where decoded copies of songs live.
    virtual std::string convertedAudioFilesFolder() const = 0;
    virtual bool isPlayable(const std::string& path) const = 0;
    virtual void resetAddSongButton() = 0;
    virtual void checkRefreshSongs() = 0;
    virtual void onSongsImportDone() = 0;
    virtual void playAgainDecoded() = 0;
};

// The converted copy of a song: the converted folder and "<song's file name>.wav".
std::string ConvertedCopyPath(const PlayerScreenHost& host, const std::string& songPath);

#pragma once
// The music library on this platform: a folder of audio files (a setting, by default the
// user's Music folder). Its items are the audio files in it and its subfolders, each with the
// title its tags give, else its file name without the extension.

#include <functional>
#include <string>
#include <vector>

namespace Platform {
class UserDefaults;
}

struct MusicLibraryItem {
    std::string path;
    std::string title;
};

class MusicLibrary {
public:
    explicit MusicLibrary(std::string folder) : folder_(std::move(folder)) {}

    // The "musicLibraryFolder" setting when it names a folder, else $XDG_MUSIC_DIR when it
    // is an absolute path, else "Music" in the home folder. `environment` reads a variable
    // (nullptr when unset).
    static std::string FolderFromSettings(const Platform::UserDefaults& defaults,
                                          const std::function<const char*(const char*)>& environment);

    const std::string& folder() const { return folder_; }
    // Whether the folder exists.
    bool available() const;
    // By path; files that are not audio files by their extension are left out, and a title
    // is read only from files whose bytes are audio.
    std::vector<MusicLibraryItem> items() const;

private:
    std::string folder_;
};

// Shows the library's items and tells which the user picked, or that the user cancelled.
// The picking is the caller's: a list on the screen, a test's choice.
class MusicLibraryPicker {
public:
    virtual ~MusicLibraryPicker() = default;
    virtual void show(const std::vector<MusicLibraryItem>& items,
                      std::function<void(std::vector<MusicLibraryItem>)> picked, std::function<void()> cancelled) = 0;
    virtual void dismiss() = 0;
};

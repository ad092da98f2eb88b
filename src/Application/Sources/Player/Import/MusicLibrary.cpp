/*
 * Chooses the library folder and lists the songs in it by walking the disk anew on each call to
 * items, with nothing cached. The walk reports trouble through error codes, so a missing folder
 * gives an empty list, not an exception.
 */
#include "Application/Sources/Player/Import/MusicLibrary.h"

#include "libWebServerCode/Sources/UploadNames.h"
#include "MTK/LAF/LAF_DecodedFile.h"
#include "MTK/Nxux/NXPathHelpers.h"
#include "Platform/Defaults/UserDefaults.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

std::string MusicLibrary::FolderFromSettings(const Platform::UserDefaults& defaults,
                                             const std::function<const char*(const char*)>& environment)
{
    // An empty setting counts as unset.
    if (const auto setting = defaults.StringForKey("musicLibraryFolder"); setting && !setting->empty())
        return *setting;
    if (const char* music = environment("XDG_MUSIC_DIR"); music && fs::path(music).is_absolute())
        return music;
    const char* home = environment("HOME");
    // Without HOME this gives the relative path "Music", which is resolved against the working
    // directory.
    return (fs::path(home ? home : "") / "Music").string();
}

bool MusicLibrary::available() const
{
    std::error_code error;
    return fs::is_directory(folder_, error);
}

std::vector<MusicLibraryItem> MusicLibrary::items() const
{
    std::vector<MusicLibraryItem> found;
    std::error_code error;
    // An error while advancing ends the walk and keeps the songs found so far. One from
    // is_regular_file just skips that entry, since increment overwrites the code before it is
    // tested again.
    for (auto it = fs::recursive_directory_iterator(folder_, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string path = it->path().string();
        if (!it->is_regular_file(error) || !UploadNames::HasAudioExtension(path))
            continue;
        std::string why;
        const auto decoded = LAF::OpenDecodedFile(path, why);
        if (!decoded)
            continue;
        const std::string title = decoded->Title();
        found.push_back({path, title.empty() ? NXPath::pathWithoutExtension(NXPath::pathFileName(path)) : title});
    }
    // Directory order is unspecified, so sorting makes the list repeatable. Plain string
    // comparison puts "B.wav" before "a.wav".
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return found;
}

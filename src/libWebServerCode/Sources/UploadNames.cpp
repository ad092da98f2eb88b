/*
 * Decides which outside names may be used in the songs folder, combining a check of the name's
 * form with a list of audio extensions. Uploads must pass both; titles need only the form and
 * otherwise give way to the fallback.
 */
#include "libWebServerCode/Sources/UploadNames.h"

#include "MTK/Nxux/NXPathHelpers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace UploadNames {
namespace {

bool IsPlainVisible(std::string_view name)
{
    return NXPath::isPlainFileName(name) && name.find('\\') == std::string_view::npos && name.front() != '.';
}

} // namespace

bool HasAudioExtension(std::string_view name)
{
    std::string extension = NXPath::pathFileExtension(name);
    // The list is in lower case, so "MP3" has to be lowered to match.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 8> kAudio = {"wav",  "mp3", "m4a",  "aif",
                                                               "aiff", "caf", "flac", "ogg"};
    return std::find(kAudio.begin(), kAudio.end(), extension) != kAudio.end();
}

bool IsAcceptableUpload(std::string_view name) { return IsPlainVisible(name) && HasAudioExtension(name); }

std::string TitleAsFileName(std::string_view title, std::string_view fallback)
{
    // "Live/Song.mp3" is tried as "Song.mp3"; "Live/" leaves nothing and "Live/.song" a hidden
    // name, so both give the fallback.
    const auto slash = title.find_last_of("/\\");
    const std::string_view last = slash == std::string_view::npos ? title : title.substr(slash + 1);
    return !last.empty() && IsPlainVisible(last) ? std::string(last) : std::string(fallback);
}

} // namespace UploadNames

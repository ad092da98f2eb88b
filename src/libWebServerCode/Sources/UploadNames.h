#pragma once
// Which names from outside (uploads from any host on the network, titles of library songs)
// may become the names of files in the songs folder.

#include <string>
#include <string_view>

namespace UploadNames {

// wav, mp3, m4a, aif, aiff, caf, flac or ogg, in any case.
bool HasAudioExtension(std::string_view name);
// A plain file name (no separator of either kind, not "." or ".."), not hidden, with an
// audio extension.
bool IsAcceptableUpload(std::string_view name);
// A song's title as a file name: the part after its last separator, when that is a plain,
// visible name; otherwise `fallback`.
std::string TitleAsFileName(std::string_view title, std::string_view fallback);

} // namespace UploadNames

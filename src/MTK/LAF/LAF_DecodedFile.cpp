/*
 * Chooses a decoder for a path from the container kind its bytes show. Paths that are not regular
 * files are turned away first; the rest go to the JUCE or the FFmpeg opener, which returns the
 * open file or fills in error itself.
 */
#include "MTK/LAF/LAF_DecodedFile.h"

#include <filesystem>

#include "MTK/LAF/LAF_ContainerKind.h"
#include "MTK/LAF/LAF_FFmpegDecodedFile.h"
#include "MTK/LAF/LAF_JuceDecodedFile.h"

namespace LAF {

std::unique_ptr<DecodedFile> OpenDecodedFile(const std::string& path, std::string& error)
{
    // With an error code passed in, the filesystem queries report failure by returning false
    // instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? "not a regular file" : "no such file";
        return nullptr;
    }
    switch (ContainerKindOfFile(path)) {
    case ContainerKind::Wav: return OpenJuceDecodedFile(path, JuceContainer::Wav, error);
    case ContainerKind::Aiff: return OpenJuceDecodedFile(path, JuceContainer::Aiff, error);
    case ContainerKind::Ogg: return OpenJuceDecodedFile(path, JuceContainer::OggVorbis, error);
    // FFmpeg's decoders end where the data ends, whatever length the header claims.
    case ContainerKind::Flac: return OpenFFmpegDecodedFile(path, "flac", error);
    case ContainerKind::Mp3: return OpenFFmpegDecodedFile(path, "mp3", error);
    case ContainerKind::Adts: return OpenFFmpegDecodedFile(path, "aac", error);
    case ContainerKind::Mp4: return OpenFFmpegDecodedFile(path, "mov", error);
    case ContainerKind::Unknown: break;
    }
    // Reached only for Unknown, which also covers an empty or unreadable file.
    error = "not an audio file (WAV, AIFF, FLAC, Ogg Vorbis, MP3, M4A or AAC)";
    return nullptr;
}

} // namespace LAF

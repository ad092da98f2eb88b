/*
 * Forwards the file layer's FFmpeg calls to a module opened on demand. Each call fetches the table
 * of entry points first and fails in its own way without it: a null file, false, or a status of
 * -1. An encoder holds one encoding object from a successful Open until Finish, a new Open or its
 * destruction.
 */
#include "MTK/LAF/LAF_FFmpegModule.h"

#include "MTK/LAF/LAF_FFmpegDecodedFile.h"

#include "Platform/Modules/LoadableModule.h"

namespace LAF {

const FFmpegEntryPoints* FFmpegModule(std::string* error)
{
    std::string why;
    const auto* entries =
        Platform::OpenModule<FFmpegEntryPoints>(TONEWELL_FFMPEG_MODULE, kFFmpegEntryPointsSymbol, "FFmpeg", why);
    // The caller's error is written only on failure and is otherwise left as it was.
    if (!entries && error)
        *error = why;
    return entries;
}

std::unique_ptr<DecodedFile> OpenFFmpegDecodedFile(const std::string& path, const char* demuxer, std::string& error)
{
    const auto* ffmpeg = FFmpegModule(&error);
    return ffmpeg ? ffmpeg->openDecodedFile(path, demuxer, error) : nullptr;
}

bool HasEncoder(AudioCodec codec)
{
    const auto* ffmpeg = FFmpegModule();
    return ffmpeg && ffmpeg->hasEncoder(codec);
}

bool HasDecoder(AudioCodec codec)
{
    const auto* ffmpeg = FFmpegModule();
    return ffmpeg && ffmpeg->hasDecoder(codec);
}

// ---------------------------------------------------------------- encoder

FFmpegFileEncoder::FFmpegFileEncoder() = default;
// Defined here because the header only forward-declares FFmpegEncoding, and unique_ptr needs the
// complete type to delete it.
FFmpegFileEncoder::~FFmpegFileEncoder() = default;

bool FFmpegFileEncoder::CanEncode(Format format)
{
    return HasEncoder(format == Format::Mp3 ? AudioCodec::Mp3 : AudioCodec::Aac);
}

bool FFmpegFileEncoder::Open(const std::string& path, Format format, int channels, int sampleRate, int bitRate,
                             int& status, const std::string& title)
{
    // Drops any encoding still held, so a failed Open never leaves the previous one to receive
    // writes.
    encoding_.reset();
    const auto* ffmpeg = FFmpegModule();
    if (!ffmpeg) {
        status = -1;
        return false;
    }
    encoding_ = ffmpeg->newEncoding();
    if (encoding_->Open(path, format, channels, sampleRate, bitRate, status, title))
        return true;
    // With the pointer empty again, later Write and Finish calls return false.
    encoding_.reset();
    return false;
}

bool FFmpegFileEncoder::Write(const int16_t* interleaved, int frames)
{
    return encoding_ && encoding_->Write(interleaved, frames);
}

bool FFmpegFileEncoder::Finish()
{
    if (!encoding_)
        return false;
    const bool ok = encoding_->Finish();
    // Released whether or not finishing worked, so a second Finish returns false.
    encoding_.reset();
    return ok;
}

} // namespace LAF

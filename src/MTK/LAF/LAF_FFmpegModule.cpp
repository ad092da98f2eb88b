#include "MTK/LAF/LAF_FFmpegModule.h"

#include "MTK/LAF/LAF_FFmpegDecodedFile.h"

#include <dlfcn.h>

#include <mutex>

namespace LAF {

namespace {
struct Loaded {
    const FFmpegEntryPoints* entries = nullptr;
    std::string error;
};

const Loaded& Load()
{
    static const Loaded loaded = [] {
        Loaded result;
        // Kept open for the program's life: decoded files and encodings made by it may live
        // until its very end.
        void* module = dlopen(TONEWELL_FFMPEG_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            result.error = std::string("the FFmpeg module did not load: ") + (why ? why : TONEWELL_FFMPEG_MODULE);
            return result;
        }
        auto entry = reinterpret_cast<FFmpegEntryPointsFunction>(dlsym(module, kFFmpegEntryPointsSymbol));
        result.entries = entry ? entry() : nullptr;
        if (!result.entries)
            result.error = std::string("the FFmpeg module has no ") + kFFmpegEntryPointsSymbol;
        return result;
    }();
    return loaded;
}
} // namespace

const FFmpegEntryPoints* FFmpegModule(std::string* error)
{
    const Loaded& loaded = Load();
    if (!loaded.entries && error)
        *error = loaded.error;
    return loaded.entries;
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
FFmpegFileEncoder::~FFmpegFileEncoder() = default;

bool FFmpegFileEncoder::CanEncode(Format format)
{
    return HasEncoder(format == Format::Mp3 ? AudioCodec::Mp3 : AudioCodec::Aac);
}

bool FFmpegFileEncoder::Open(const std::string& path, Format format, int channels, int sampleRate, int bitRate,
                             int& status, const std::string& title)
{
    encoding_.reset();
    const auto* ffmpeg = FFmpegModule();
    if (!ffmpeg) {
        status = -1;
        return false;
    }
    encoding_ = ffmpeg->newEncoding();
    if (encoding_->Open(path, format, channels, sampleRate, bitRate, status, title))
        return true;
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
    encoding_.reset();
    return ok;
}

} // namespace LAF

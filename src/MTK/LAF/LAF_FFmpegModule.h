#pragma once
// FFmpeg is loaded only when a compressed file is read or written: its decoders, its encoders
// and the hundred-odd libraries they pull in live in a module of their own (MTK/LAF/FFmpeg),
// opened on first use, instead of being mapped and relocated at every start of the program
// (an offline re-amp of a WAV file never needs them). These are the module's entry points;
// the file layer's FFmpeg calls (OpenFFmpegDecodedFile, FFmpegFileEncoder, HasEncoder,
// HasDecoder) go through them.

#include "MTK/LAF/LAF_DecodedFile.h"
#include "MTK/LAF/LAF_FFmpegCodecs.h"
#include "MTK/LAF/LAF_FFmpegFileEncoder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace LAF {

// One file being encoded, made by the module.
class FFmpegEncoding {
public:
    virtual ~FFmpegEncoding() = default;
    virtual bool Open(const std::string& path, FFmpegFileEncoder::Format format, int channels, int sampleRate,
                      int bitRate, int& status, const std::string& title) = 0;
    virtual bool Write(const int16_t* interleaved, int frames) = 0;
    virtual bool Finish() = 0;
};

struct FFmpegEntryPoints {
    std::unique_ptr<DecodedFile> (*openDecodedFile)(const std::string& path, const char* demuxer, std::string& error);
    std::unique_ptr<FFmpegEncoding> (*newEncoding)();
    bool (*hasEncoder)(AudioCodec codec);
    bool (*hasDecoder)(AudioCodec codec);
};

// The symbol the module exports: a function taking nothing and returning its entry points.
inline constexpr const char* kFFmpegEntryPointsSymbol = "tonewell_ffmpeg_entry_points";

// Opens the module once, on first use, from any thread; nullptr when it cannot be loaded,
// with the reason in error when given.
const FFmpegEntryPoints* FFmpegModule(std::string* error = nullptr);

} // namespace LAF

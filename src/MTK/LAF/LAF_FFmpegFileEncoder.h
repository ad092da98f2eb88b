#pragma once
// Writes 16-bit interleaved frames as compressed audio through FFmpeg: AAC in an M4A file, or
// MP3 (FFmpeg's LAME encoder), at a given channel count and sample rate. FFmpeg is loaded on
// first use; where its module does not load, nothing can be encoded.

#include <cstdint>
#include <memory>
#include <string>

namespace LAF {

class FFmpegEncoding;

class FFmpegFileEncoder {
public:
    enum class Format { M4aAac, Mp3 };

    FFmpegFileEncoder();
    virtual ~FFmpegFileEncoder();
    FFmpegFileEncoder(const FFmpegFileEncoder&) = delete;
    FFmpegFileEncoder& operator=(const FFmpegFileEncoder&) = delete;

    // Whether this FFmpeg has an encoder for the format.
    static bool CanEncode(Format format);

    // Creates the file for one or two channels; a bit rate of 0 takes the format's default,
    // a title is written as the file's title tag when given. False with FFmpeg's status when
    // it cannot.
    bool Open(const std::string& path, Format format, int channels, int sampleRate, int bitRate, int& status,
              const std::string& title = {});
    bool Write(const int16_t* interleaved, int frames);
    // Encodes what is left and completes the file.
    bool Finish();

private:
    std::unique_ptr<FFmpegEncoding> encoding_; // made by the FFmpeg module
};

} // namespace LAF

#pragma once
// Writes 16-bit stereo frames at 44,100 Hz as AAC audio in an M4A file, through FFmpeg.

#include "MTK/LAF/LAF_FFmpegFileEncoder.h"

namespace LAF {

class AacFileEncoder : public FFmpegFileEncoder {
public:
    // Creates the file; false with FFmpeg's status when it cannot.
    bool Open(const std::string& path, int& status)
    {
        return FFmpegFileEncoder::Open(path, Format::M4aAac, 2, 44100, 0, status);
    }
};

} // namespace LAF

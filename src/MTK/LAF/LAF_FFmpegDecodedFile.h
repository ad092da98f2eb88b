#pragma once
// M4A, AAC and MP4 audio through FFmpeg (libavformat, libavcodec, libswresample). The
// encoder's priming is dropped as the container says, so frame 0 is the first real sample.
// Seeking forward decodes and drops up to the frame asked for; seeking back starts again
// from the beginning, which keeps every position exact.

#include "MTK/LAF/LAF_DecodedFile.h"

namespace LAF {

std::unique_ptr<DecodedFile> OpenFFmpegDecodedFile(const std::string& path, std::string& error);

} // namespace LAF

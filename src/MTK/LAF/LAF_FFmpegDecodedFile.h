#pragma once
// FLAC, MP3, raw AAC and M4A/MP4 audio through FFmpeg (libavformat, libavcodec,
// libswresample), with only the demuxer named (FFmpeg's short name: "flac", "mp3", "aac",
// "mov"), local files and audio decoders allowed. Reads end where the decoded data ends,
// whatever length the header claims. The encoder's priming is dropped as the container
// says, so frame 0 is the first real sample.
// Seeking forward decodes and drops up to the frame asked for; seeking back starts again
// from the beginning, which keeps every position exact.

#include "MTK/LAF/LAF_DecodedFile.h"

namespace LAF {

std::unique_ptr<DecodedFile> OpenFFmpegDecodedFile(const std::string& path, const char* demuxer, std::string& error);

} // namespace LAF

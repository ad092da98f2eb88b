#pragma once
// FLAC, MP3, raw AAC and M4A/MP4 audio through FFmpeg, loaded on first use (LAF_FFmpegModule.h
// says how the module decodes). A machine whose module does not load refuses such files with
// the reason in error.

#include "MTK/LAF/LAF_DecodedFile.h"

namespace LAF {

std::unique_ptr<DecodedFile> OpenFFmpegDecodedFile(const std::string& path, const char* demuxer, std::string& error);

} // namespace LAF

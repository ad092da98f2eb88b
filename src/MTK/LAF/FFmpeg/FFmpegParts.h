#pragma once
// The FFmpeg module's parts, which its entry points hand to the file layer.
//
// DecodeWithFFmpeg: FLAC, MP3, raw AAC and M4A/MP4 audio through FFmpeg (libavformat,
// libavcodec, libswresample), with only the demuxer named (FFmpeg's short name: "flac",
// "mp3", "aac", "mov"), local files and audio decoders allowed. Reads end where the decoded
// data ends, whatever length the header claims. The encoder's priming is dropped as the
// container says, so frame 0 is the first real sample. Seeking forward decodes and drops up
// to the frame asked for; seeking back starts again from the beginning, which keeps every
// position exact.

#include "MTK/LAF/LAF_FFmpegModule.h"

namespace LAF {

std::unique_ptr<DecodedFile> DecodeWithFFmpeg(const std::string& path, const char* demuxer, std::string& error);
std::unique_ptr<FFmpegEncoding> NewFFmpegEncoding();
// Which compressed audio codecs this FFmpeg can encode and decode, from its codec lists.
bool FFmpegHasEncoder(AudioCodec codec);
bool FFmpegHasDecoder(AudioCodec codec);

} // namespace LAF

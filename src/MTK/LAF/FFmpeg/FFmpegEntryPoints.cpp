// The one symbol the FFmpeg module exports: its entry points, for the file layer to find.
#include "MTK/LAF/FFmpeg/FFmpegParts.h"

extern "C" __attribute__((visibility("default"))) const LAF::FFmpegEntryPoints* tonewell_ffmpeg_entry_points()
{
    static const LAF::FFmpegEntryPoints entries{&LAF::DecodeWithFFmpeg, &LAF::NewFFmpegEncoding, &LAF::FFmpegHasEncoder,
                                                &LAF::FFmpegHasDecoder};
    return &entries;
}

/*
 * Asks the linked libavcodec at run time whether it can encode or decode a codec; anything but Mp3
 * is looked up as AAC.
 */
#include "MTK/LAF/FFmpeg/FFmpegParts.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace LAF {
namespace {

AVCodecID IdOf(AudioCodec codec) { return codec == AudioCodec::Mp3 ? AV_CODEC_ID_MP3 : AV_CODEC_ID_AAC; }

} // namespace

bool FFmpegHasEncoder(AudioCodec codec) { return avcodec_find_encoder(IdOf(codec)) != nullptr; }

bool FFmpegHasDecoder(AudioCodec codec) { return avcodec_find_decoder(IdOf(codec)) != nullptr; }

} // namespace LAF

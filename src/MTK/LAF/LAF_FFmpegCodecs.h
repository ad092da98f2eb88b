#pragma once
// Which compressed audio codecs this FFmpeg can encode and decode, from its codec lists.

namespace LAF {

enum class AudioCodec { Aac, Mp3 };

bool HasEncoder(AudioCodec codec);
bool HasDecoder(AudioCodec codec);

} // namespace LAF

#pragma once
// WAV, AIFF and Ogg Vorbis through JUCE's own readers. A WAV or AIFF file whose header
// claims more sample data than the file holds is refused, so a truncated file is never read
// past its end as silence nor mistaken for a complete one; a WAV written to a pipe (its
// sizes left at 0xFFFFFFFF, as a stream cannot go back to fill them in) is read to its end.

#include "MTK/LAF/LAF_DecodedFile.h"

namespace LAF {

enum class JuceContainer { Wav, Aiff, OggVorbis };

std::unique_ptr<DecodedFile> OpenJuceDecodedFile(const std::string& path, JuceContainer container, std::string& error);

} // namespace LAF

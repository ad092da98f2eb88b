#pragma once
// Files JUCE's own readers know: WAV, AIFF, FLAC, Ogg Vorbis and MP3. A WAV or AIFF file
// whose header claims more sample data than the file holds is refused, so a truncated
// file is never read past its end as silence nor mistaken for a complete one.

#include "MTK/LAF/LAF_DecodedFile.h"

namespace LAF {

std::unique_ptr<DecodedFile> OpenJuceDecodedFile(const std::string& path, std::string& error);

} // namespace LAF

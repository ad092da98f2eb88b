/*
 * Names an audio container from its leading bytes by testing fixed tags at fixed offsets. The
 * longer tags are tried first, and the two-byte frame sync test comes last because it rests on the
 * least evidence. The file variant reads up to 16 bytes and hands them to the byte variant.
 */
#include "MTK/LAF/LAF_ContainerKind.h"

#include <cstring>
#include <fstream>

namespace LAF {
namespace {
// The length check comes first, so a short buffer fails the match instead of being read past its
// end.
bool At(const unsigned char* bytes, size_t count, size_t offset, const char* tag)
{
    const size_t n = std::strlen(tag);
    return count >= offset + n && std::memcmp(bytes + offset, tag, n) == 0;
}
} // namespace

ContainerKind ContainerKindOfBytes(const unsigned char* bytes, size_t count)
{
    if ((At(bytes, count, 0, "RIFF") || At(bytes, count, 0, "RF64")) && At(bytes, count, 8, "WAVE"))
        return ContainerKind::Wav;
    if (At(bytes, count, 0, "FORM") && (At(bytes, count, 8, "AIFF") || At(bytes, count, 8, "AIFC")))
        return ContainerKind::Aiff;
    if (At(bytes, count, 0, "OggS"))
        return ContainerKind::Ogg;
    if (At(bytes, count, 0, "fLaC"))
        return ContainerKind::Flac;
    if (At(bytes, count, 4, "ftyp"))
        return ContainerKind::Mp4;
    if (At(bytes, count, 0, "ID3"))
        return ContainerKind::Mp3;
    // Second byte 0xF1 masks with 0xF6 to 0xF0, so ADTS; 0xFB gives 0xF2, fails that test, and its
    // nonzero layer bits (0x02) make it MP3.
    if (count >= 2 && bytes[0] == 0xFF) {
        // Both start with a frame sync; ADTS has 12 sync bits and layer 0, MPEG audio a layer.
        if ((bytes[1] & 0xF6) == 0xF0)
            return ContainerKind::Adts;
        if ((bytes[1] & 0xE0) == 0xE0 && (bytes[1] & 0x06) != 0)
            return ContainerKind::Mp3;
    }
    return ContainerKind::Unknown;
}

ContainerKind ContainerKindOfFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char bytes[16] = {};
    // A file under 16 bytes fails the read yet leaves its bytes counted, so it is still judged by
    // those.
    if (!file.read(reinterpret_cast<char*>(bytes), sizeof bytes) && file.gcount() <= 0)
        return ContainerKind::Unknown;
    return ContainerKindOfBytes(bytes, static_cast<size_t>(file.gcount()));
}

} // namespace LAF

#include "DAW/Utilities/FileHelpers.h"

namespace Vorn::DAW::Utilities::FileHelpers {
namespace {

constexpr std::uint64_t kHashFactor = 65599;
constexpr int kChunkSize = 4096;

std::uint64_t addToHash(std::uint64_t hash, const void* data, std::size_t numBytes)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < numBytes; ++i)
        hash = hash * kHashFactor + bytes[i];
    return hash;
}

bool writeThroughTemporaryFile(const juce::File& file, const void* data, std::size_t numBytes)
{
    juce::TemporaryFile temporary(file);
    {
        juce::FileOutputStream out(temporary.getFile());
        if (!out.openedOk() || !out.write(data, numBytes))
            return false;
    }
    // The stream does not report a short write when it flushes its buffer (a full disk),
    // so the written size is checked before the old file is replaced.
    if (temporary.getFile().getSize() != static_cast<juce::int64>(numBytes))
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}

} // namespace

std::int64_t calculateDataHashCode(const void* data, std::size_t numBytes)
{
    return static_cast<std::int64_t>(addToHash(0, data, numBytes));
}

std::int64_t calculateFileHashCode(const juce::File& file)
{
    juce::FileInputStream in(file);
    if (!in.openedOk())
        return 0;
    std::uint64_t hash = 0;
    char buffer[kChunkSize];
    for (;;) {
        const int read = in.read(buffer, kChunkSize);
        if (read <= 0)
            break;
        hash = addToHash(hash, buffer, static_cast<std::size_t>(read));
    }
    return static_cast<std::int64_t>(hash);
}

bool overwriteFileWithNewDataIfDifferent(const juce::File& file, const void* data, std::size_t numBytes)
{
    // A folder standing where the file goes is never replaced, even an empty one.
    if (file.isDirectory())
        return false;
    if (file.existsAsFile() && file.getSize() == static_cast<juce::int64>(numBytes) &&
        calculateDataHashCode(data, numBytes) == calculateFileHashCode(file))
        return true;
    return writeThroughTemporaryFile(file, data, numBytes);
}

bool overwriteFileWithNewDataIfDifferent(const juce::File& file, const juce::MemoryOutputStream& data)
{
    return overwriteFileWithNewDataIfDifferent(file, data.getData(), data.getDataSize());
}

} // namespace Vorn::DAW::Utilities::FileHelpers

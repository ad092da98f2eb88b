/*
 * Makes small audio files in a temporary folder that lasts as long as its object, and edits file
 * headers in memory so that they claim what the data does not hold. A test writes an honest file,
 * loads its bytes, patches a copy with one of the claim functions and writes that out under
 * another name. The patchers work at offsets of the plain FLAC and WAV layouts and leave the
 * encoded audio itself alone.
 */
#include "AudioFileFixtures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace LAFTest {

// getNonexistentChildFile only picks a free name, so the body still has to create the folder.
TempFolder::TempFolder()
    : folder_(juce::File::getSpecialLocation(juce::File::tempDirectory)
                  .getNonexistentChildFile("tonewell-laf-test-" + juce::String(static_cast<int>(getpid())) + "-" +
                                               juce::String(juce::Time::getHighResolutionTicks()),
                                           "", false))
{
    folder_.createDirectory();
}

TempFolder::~TempFolder() { folder_.deleteRecursively(); }

std::string TempFolder::Path(const std::string& name) const
{
    return folder_.getChildFile(juce::String(name)).getFullPathName().toStdString();
}

bool WriteWav(const std::string& path, const std::vector<std::vector<float>>& channels, double rate, int bits)
{
    const juce::File file{juce::String(path)};
    // FileOutputStream appends to an existing file, so an old one has to go first.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), rate, static_cast<unsigned>(channels.size()), bits, {}, 0));
    if (!writer)
        return false;
    // Once made, the writer owns the stream; without this release it would be deleted twice.
    stream.release();
    std::vector<const float*> pointers;
    for (const auto& c : channels)
        pointers.push_back(c.data());
    // The first channel sets the length, so there must be at least one channel and none shorter
    // than it. The header is completed when the writer is destroyed on return.
    return writer->writeFromFloatArrays(pointers.data(), static_cast<int>(pointers.size()),
                                        static_cast<int>(channels[0].size()));
}

bool WriteWith(juce::AudioFormat& format, const std::string& path, const std::vector<float>& samples, double rate)
{
    const juce::File file{juce::String(path)};
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    const int bits = format.getPossibleBitDepths().contains(16) ? 16 : format.getPossibleBitDepths()[0];
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(stream.get(), rate, 1, bits, {}, format.getQualityOptions().isEmpty() ? 0 : 5));
    if (!writer)
        return false;
    stream.release();
    const float* channels[1] = {samples.data()};
    return writer->writeFromFloatArrays(channels, 1, static_cast<int>(samples.size()));
}

namespace {
// Gives the offset of the first match, or the size of the bytes if there is none; callers index
// from it, so the tag must be present.
size_t Find(const std::vector<char>& bytes, const std::string& tag)
{
    return static_cast<size_t>(std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end()) - bytes.begin());
}

void PutLittleEndian32(std::vector<char>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
} // namespace

void ClaimFlacFrames(std::vector<char>& flac, uint64_t frames)
{
    // The stream information follows "fLaC" and its block header; its total frame count is
    // the low 36 bits of the big-endian 64 bits at offset 18 of the file.
    uint64_t word = 0;
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // bits gathered so far.
    for (size_t i = 0; i < 8; ++i)
        word = word << 8 | static_cast<unsigned char>(flac[18 + i]);
    word = (word & ~((uint64_t{1} << 36) - 1)) | (frames & ((uint64_t{1} << 36) - 1));
    for (size_t i = 0; i < 8; ++i)
        flac[18 + i] = static_cast<char>((word >> (8 * (7 - i))) & 0xFF);
}

void ClaimFlacChannels(std::vector<char>& flac, int channels)
{
    // Bits 41 to 43 of the same word hold the channel count less one.
    const auto at = static_cast<size_t>(18 + 2);
    // The count sits in bits 1 to 3 of this byte: 8 channels give 7 << 1 = 0x0E, and the mask 0xF1
    // keeps the neighbouring rate and sample-size bits.
    const auto bits = static_cast<unsigned char>(((channels - 1) & 0x7) << 1);
    flac[at] = static_cast<char>((static_cast<unsigned char>(flac[at]) & 0xF1) | bits);
}

void MarkWavStreamed(std::vector<char>& wav)
{
    PutLittleEndian32(wav, 4, 0xFFFFFFFFu);
    PutLittleEndian32(wav, Find(wav, "data") + 4, 0xFFFFFFFFu);
}

void ClaimWavChannels(std::vector<char>& wav, uint16_t channels)
{
    // The channel count follows the fmt chunk's id, size and format tag.
    const size_t at = Find(wav, "fmt ") + 10;
    wav[at] = static_cast<char>(channels & 0xFF);
    wav[at + 1] = static_cast<char>(channels >> 8);
}

void InsertWavJunkClaim(std::vector<char>& wav, uint32_t bytes)
{
    std::vector<char> junk = {'J', 'U', 'N', 'K', 0, 0, 0, 0, 0, 0, 0, 0};
    PutLittleEndian32(junk, 4, bytes);
    // Offset 12 is just past "RIFF", its size and "WAVE"; the chunk really carries four bytes,
    // whatever size it claims.
    wav.insert(wav.begin() + 12, junk.begin(), junk.end());
}

std::vector<char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace LAFTest

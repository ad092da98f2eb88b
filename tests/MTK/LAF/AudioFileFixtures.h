#pragma once
// Audio files the file-layer tests make for themselves in a fresh temporary folder.

#include <cstdint>
#include <string>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

namespace LAFTest {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::string Path(const std::string& name) const;

private:
    juce::File folder_;
};

// Writes a WAV file with JUCE: channels of float samples, at the given rate and bit depth.
bool WriteWav(const std::string& path, const std::vector<std::vector<float>>& channels, double rate, int bits = 16);

// Writes a mono file in one of JUCE's formats (16 bits where the format has them).
bool WriteWith(juce::AudioFormat& format, const std::string& path, const std::vector<float>& samples, double rate);

// The raw bytes of a file (for damaging copies).
std::vector<char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<char>& bytes);

// Headers that lie, made from honest files' bytes.
// A FLAC file whose stream information claims this many frames.
void ClaimFlacFrames(std::vector<char>& flac, uint64_t frames);
// A FLAC file whose stream information claims this many channels (1 to 8); its frames keep
// their own.
void ClaimFlacChannels(std::vector<char>& flac, int channels);
// A WAV file as a program writing to a pipe leaves it: RIFF and data sizes 0xFFFFFFFF.
void MarkWavStreamed(std::vector<char>& wav);
// A WAV file whose format chunk claims this many channels.
void ClaimWavChannels(std::vector<char>& wav, uint16_t channels);
// A JUNK chunk claiming this many bytes put before a WAV file's own chunks.
void InsertWavJunkClaim(std::vector<char>& wav, uint32_t bytes);

} // namespace LAFTest

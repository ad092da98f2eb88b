#pragma once
// Audio files the file-layer tests make for themselves in a fresh temporary folder.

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

// The raw bytes of a file (for damaging copies).
std::vector<char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<char>& bytes);

} // namespace LAFTest

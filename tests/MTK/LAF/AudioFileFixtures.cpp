#include "AudioFileFixtures.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace LAFTest {

TempFolder::TempFolder()
    : folder_(juce::File::getSpecialLocation(juce::File::tempDirectory)
                  .getNonexistentChildFile("tonewell-laf-test-" + juce::String(static_cast<int>(getpid())) + "-" +
                                               juce::String(juce::Time::getHighResolutionTicks()), "", false))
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
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), rate, static_cast<unsigned>(channels.size()), bits, {}, 0));
    if (!writer)
        return false;
    stream.release();
    std::vector<const float*> pointers;
    for (const auto& c : channels)
        pointers.push_back(c.data());
    return writer->writeFromFloatArrays(pointers.data(), static_cast<int>(pointers.size()), static_cast<int>(channels[0].size()));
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

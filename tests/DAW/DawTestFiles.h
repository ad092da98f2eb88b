#pragma once
// Files the studio tests make for themselves: WAV files of given samples, and text files.

#include <juce_audio_formats/juce_audio_formats.h>

#include <filesystem>
#include <string>
#include <vector>

namespace DawTest {

// Writes a WAV file: one vector of samples per channel, at 44,100 Hz.
inline bool WriteWav(const std::filesystem::path& path, const std::vector<std::vector<float>>& channels, int bits)
{
    const juce::File file(path.string());
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), 44100.0, static_cast<unsigned>(channels.size()), bits, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();
    std::vector<const float*> pointers;
    for (const auto& channel : channels)
        pointers.push_back(channel.data());
    pointers.push_back(nullptr);
    return writer->writeFromFloatArrays(pointers.data(), static_cast<int>(channels.size()),
                                        static_cast<int>(channels.front().size()));
}

// The first channel of an audio file, with its channel count; empty when unreadable.
struct ReadAudio {
    std::vector<float> samples;
    int channels = 0;
    int bits = 0;
};

inline ReadAudio ReadFirstChannel(const std::filesystem::path& path)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(juce::File(path.string())));
    ReadAudio audio;
    if (reader == nullptr)
        return audio;
    const int length = static_cast<int>(reader->lengthInSamples);
    juce::AudioBuffer<float> buffer(1, length);
    reader->read(&buffer, 0, length, 0, true, false);
    audio.samples.assign(buffer.getReadPointer(0), buffer.getReadPointer(0) + length);
    audio.channels = static_cast<int>(reader->numChannels);
    audio.bits = static_cast<int>(reader->bitsPerSample);
    return audio;
}

inline std::string ReadText(const std::filesystem::path& path)
{
    return juce::File(path.string()).loadFileAsString().toStdString();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    juce::File(path.string()).replaceWithText(text, false, false, nullptr);
}

} // namespace DawTest

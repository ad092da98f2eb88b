// Filling a clip from an audio file lives apart from the rest of the project, since it is
// the one project operation that needs the audio-format readers.

#include "DAW/Project.h"

#include "DAW/ProjectIds.h"
#include "Platform/Folders/RegularFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace Vorn::DAW {

bool Project::initAudioClipItem(Item& clip, const juce::File& audioFile, std::int64_t startSample)
{
    if (!clip.isValid())
        return false;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // Only a plain file is opened: a FIFO would block, a device never end.
    const bool plain = Platform::RegularFileProblem(audioFile.getFullPathName().toStdString()).empty();
    const std::unique_ptr<juce::AudioFormatReader> reader(plain ? formats.createReaderFor(audioFile) : nullptr);

    auto& node = clip.getNode();
    node.setProperty(ProjectIds::clipType, 0, nullptr);
    node.setProperty(ProjectIds::fullAudioFile, audioFile.getFullPathName(), nullptr);
    node.setProperty(ProjectIds::audioFile, audioFile.getFileName(), nullptr);
    if (reader == nullptr)
        return false;

    const juce::int64 length = reader->lengthInSamples;
    node.setProperty(ProjectIds::totalLength, length, nullptr);
    node.setProperty(ProjectIds::numAudioChannels, static_cast<int>(reader->numChannels), nullptr);
    node.setProperty(ProjectIds::waveStartSample, juce::int64{0}, nullptr);
    node.setProperty(ProjectIds::waveEndSample, length, nullptr);
    node.setProperty(ProjectIds::playStartSample, juce::int64{startSample}, nullptr);
    node.setProperty(ProjectIds::playEndSample, juce::int64{startSample + length}, nullptr);
    node.setProperty(ProjectIds::fadeInSample, juce::int64{0}, nullptr);
    node.setProperty(ProjectIds::fadeOutSample, length, nullptr);
    node.setProperty(ProjectIds::amplitude, 1.0, nullptr);
    return true;
}

} // namespace Vorn::DAW

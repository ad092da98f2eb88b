#include "DAW/Audio/WaveAnalyzer.h"

#include "Platform/Folders/RegularFile.h"

#include <algorithm>

namespace Vorn::DAW::Audio {
namespace {

unsigned char overviewByte(float highest)
{
    return static_cast<unsigned char>(std::clamp(highest, 0.0f, 1.0f) * 255.0f);
}

} // namespace

WaveAnalyzer::WaveAnalyzer(const juce::String& audioFilePath, std::int64_t samplesPerPeak)
    : audioFile_(audioFilePath), overviewFile_(audioFile_.withFileExtension("peak")), samplesPerPeak_(samplesPerPeak)
{
    formats_.registerBasicFormats();
}

bool WaveAnalyzer::mayWrite() const
{
    // An audio file that itself ends in ".peak" is never overwritten by its overview.
    return samplesPerPeak_ > 0 && overviewFile_ != audioFile_;
}

std::unique_ptr<juce::AudioFormatReader> WaveAnalyzer::openAudio()
{
    // Only a plain file is opened: a FIFO would block, a device never end.
    if (!Platform::RegularFileProblem(audioFile_.getFullPathName().toStdString()).empty())
        return nullptr;
    return std::unique_ptr<juce::AudioFormatReader>(formats_.createReaderFor(audioFile_));
}

void WaveAnalyzer::process(bool force)
{
    if (!mayWrite())
        return;
    if (force)
        overviewFile_.deleteFile();
    else if (overviewFile_.exists())
        return;
    if (const auto reader = openAudio())
        write(*reader);
}

void WaveAnalyzer::refresh()
{
    if (!mayWrite())
        return;
    const auto reader = openAudio();
    if (reader == nullptr)
        return;
    const bool fits = overviewFile_.existsAsFile() && overviewFile_.getSize() == bytesFor(reader->lengthInSamples) &&
                      overviewFile_.getLastModificationTime() >= audioFile_.getLastModificationTime();
    if (!fits)
        write(*reader);
}

void WaveAnalyzer::write(juce::AudioFormatReader& reader)
{
    const std::int64_t length = reader.lengthInSamples;
    juce::TemporaryFile temporary(overviewFile_);
    {
        juce::FileOutputStream out(temporary.getFile(), 32768);
        if (!out.openedOk())
            return;
        for (std::int64_t start = 0; start < length; start += samplesPerPeak_) {
            const auto count = static_cast<int>(std::min(samplesPerPeak_, length - start));
            juce::Range<float> levels[1];
            reader.readMaxLevels(start, count, levels, 1);
            if (!out.writeByte(static_cast<char>(overviewByte(levels[0].getEnd()))))
                return;
        }
    }
    // The stream does not report a short write when it flushes its buffer (a full disk).
    if (temporary.getFile().getSize() == bytesFor(length))
        temporary.overwriteTargetFileWithTemporary();
}

} // namespace Vorn::DAW::Audio

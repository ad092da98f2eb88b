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

void WaveAnalyzer::process(bool force)
{
    // An audio file that itself ends in ".peak" is never overwritten by its overview.
    if (samplesPerPeak_ <= 0 || overviewFile_ == audioFile_)
        return;
    if (force)
        overviewFile_.deleteFile();
    else if (overviewFile_.exists())
        return;

    // Only a plain file is opened: a FIFO would block, a device never end.
    if (!Platform::RegularFileProblem(audioFile_.getFullPathName().toStdString()).empty())
        return;
    const std::unique_ptr<juce::AudioFormatReader> reader(formats_.createReaderFor(audioFile_));
    if (reader == nullptr)
        return;

    const std::int64_t length = reader->lengthInSamples;
    juce::TemporaryFile temporary(overviewFile_);
    {
        juce::FileOutputStream out(temporary.getFile(), 32768);
        if (!out.openedOk())
            return;
        for (std::int64_t start = 0; start < length; start += samplesPerPeak_) {
            const auto count = static_cast<int>(std::min(samplesPerPeak_, length - start));
            juce::Range<float> levels[1];
            reader->readMaxLevels(start, count, levels, 1);
            if (!out.writeByte(static_cast<char>(overviewByte(levels[0].getEnd()))))
                return;
        }
    }
    // The stream does not report a short write when it flushes its buffer (a full disk).
    const std::int64_t expectedBytes = (length + samplesPerPeak_ - 1) / samplesPerPeak_;
    if (temporary.getFile().getSize() == expectedBytes)
        temporary.overwriteTargetFileWithTemporary();
}

} // namespace Vorn::DAW::Audio

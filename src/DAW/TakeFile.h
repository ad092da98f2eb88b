#pragma once
// One take's file while it is written: a mono 16-bit WAV. A take over an existing file is
// written beside it and replaces it only when it is closed, so the old file stays whole
// until its replacement is complete; a new file is written in place, which also reserves
// its name.
// Opened on the main thread, written and closed on the recorder thread.

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace Vorn::DAW {

class TakeFile {
public:
    // Null when the file cannot be written or the rate is not positive; nothing is left
    // behind then and an existing file is untouched.
    static std::unique_ptr<TakeFile> open(const juce::File& target, double sampleRate);
    // Dropped without close: the partial take is removed and an existing file kept.
    ~TakeFile();

    const juce::File& getTarget() const { return target_; }
    bool write(const float* samples, int count);
    // Finishes the file and puts it in place. False when the data could not be completed.
    bool close();

private:
    TakeFile(const juce::File& target, std::unique_ptr<juce::TemporaryFile> temporary,
             std::unique_ptr<juce::AudioFormatWriter> writer);

    juce::File target_;
    std::unique_ptr<juce::TemporaryFile> temporary_;
    std::unique_ptr<juce::AudioFormatWriter> writer_;
    bool closed_ = false;
};

} // namespace Vorn::DAW

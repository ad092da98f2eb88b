#pragma once
// An audio file while it is written: a take or a mixdown. Over an existing file it is
// written beside it and replaces it only when closed, so the old file stays whole until its
// replacement is complete (and stays if the writing is dropped); a new file is written in
// place, which also reserves its name.

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace Vorn::DAW {

struct AudioFileFormat {
    // ".wav" or ".aif"; AIFF holds at most 24 bits.
    juce::String extension = ".wav";
    int channels = 1;
    int bitsPerSample = 16;
};

class AudioFileWriting {
public:
    using Format = AudioFileFormat;

    // Null when the format is unknown, the file cannot be written or the rate is not
    // positive; nothing is left behind then and an existing file is untouched.
    static std::unique_ptr<AudioFileWriting> open(const juce::File& target, double sampleRate,
                                                  const Format& format = {});
    // Dropped without close: the partial file is removed and an existing file kept.
    ~AudioFileWriting();

    const juce::File& getTarget() const { return target_; }
    // The format's channel count of pointers.
    bool write(const float* const* channels, int count);
    bool write(const float* samples, int count) { return write(&samples, count); }
    // Finishes the file and puts it in place. False when the data could not be completed: a
    // write failed, the disk did not take the whole file, or its folder went away. An existing
    // file is then kept as it was; a new one keeps what reached the disk. A second call
    // answers the same.
    bool close();

    // What reached the file stream: a failed write, and the furthest byte written.
    struct Written {
        bool failed = false;
        juce::int64 end = 0;
    };

private:
    AudioFileWriting(const juce::File& target, std::unique_ptr<juce::TemporaryFile> temporary);

    juce::File target_;
    std::unique_ptr<juce::TemporaryFile> temporary_;
    Written written_;
    // The file stream outlives the writer, which writes into it until it is deleted.
    std::unique_ptr<juce::FileOutputStream> file_;
    std::unique_ptr<juce::AudioFormatWriter> writer_;
    bool closed_ = false;
    bool complete_ = false;
};

} // namespace Vorn::DAW

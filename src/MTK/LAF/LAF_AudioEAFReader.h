#pragma once
// Reads an audio file as two channels of float at 44,100 Hz, whatever its own format,
// channel count and rate: JUCE's formats and FFmpeg's M4A/AAC decode it, a mono file gives
// the same samples left and right, and a file at another rate is converted.

#include <memory>
#include <string>
#include <vector>

#include "MTK/AudioIO/SampleRateConverter.h"
#include "MTK/LAF/LAF_AudioSource.h"
#include "MTK/LAF/LAF_DecodedFile.h"

namespace LAF {

class AudioEAFReader : public AudioFileReader {
public:
    AudioEAFReader();
    ~AudioEAFReader() override;

    bool Open(const char* path) override;
    void Close() override;
    // Frames at position (44,100 Hz); consecutive reads do not seek. Frames past the end
    // read as silence.
    bool Read(float** channels, unsigned long position, unsigned long frames, bool reverse) override;
    void SetMaxFrames(int frames) override;
    // The length the file's header gives, until a read finds that its data ends earlier:
    // from then on, where it really ends.
    unsigned long DurationFrames() override { return frames_; }
    int NumChannels() override { return 2; }
    int GetSampleRate() override { return 44100; }

    // The open file's own rate and channel count (0 when closed).
    int FileSampleRate() const;
    int FileChannels() const;

    static unsigned long GetDurationFramesForPath(const char* path);
    // Why the last Open failed; empty after one that succeeded.
    const std::string& LastError() const { return lastError_; }

private:
    bool Seek(unsigned long position);
    bool ReadConverted(float* left, float* right, int frames);
    void EndAt(unsigned long frame);

    std::unique_ptr<DecodedFile> file_;
    std::string lastError_;
    unsigned long frames_ = 0;
    unsigned long position_ = 0;
    bool converting_ = false;
    SampleRateConverter converter_;
    int maxFrames_ = 0;
    std::vector<float> converted_; // interleaved output of the converter
    std::vector<float> source_;    // interleaved file frames waiting for the converter
    std::vector<float> sourceL_, sourceR_;
    int sourceStart_ = 0, sourceCount_ = 0;
    int64_t sourcePosition_ = 0; // file frames handed to the converter so far
    bool sourceEnded_ = false;
    long discard_ = 0; // converter output still to drop after a seek
};

} // namespace LAF

#pragma once
// Writes two channels of float at 44,100 Hz as 16-bit stereo: a WAVE file for ".wav", AAC in
// M4A for ".m4a" (either extension in any case). Samples become the integer part of
// x × 32767, limited to ±32767. The file is written beside its final name and moved over
// it by Close, so a failed or unfinished write never replaces the file that was there: Close
// is false, and nothing is put in place, when a write failed, the disk did not take all of
// the file, or it could not be moved to its name.

#include <cstdint>
#include <memory>
#include <vector>

#include "MTK/LAF/LAF_AudioSource.h"

namespace juce {
class AudioFormatWriter;
class FileOutputStream;
class TemporaryFile;
} // namespace juce

namespace LAF {

class AacFileEncoder;

class AudioEAFWriter : public AudioFileWriter {
public:
    AudioEAFWriter();
    ~AudioEAFWriter() override;

    bool Open(const char* path) override;
    bool Close() override;
    void SetMaxFrames(int frames) override;
    // False, with nothing written, for more frames than SetMaxFrames allowed.
    bool Write(float** channels, unsigned long frames) override;
    uint64_t GetWrittenFrames() override { return writtenFrames_; }

    static int16_t ToSample(float x) noexcept;

private:
    enum class Type { None, Wave, M4A };

    bool FinishWave();

    uint64_t writtenFrames_ = 0;
    Type type_ = Type::None;
    std::unique_ptr<juce::TemporaryFile> temporary_;
    std::unique_ptr<juce::AudioFormatWriter> wave_;
    juce::FileOutputStream* file_ = nullptr; // the stream wave_ owns
    bool failed_ = false;                    // a write since Open failed
    std::unique_ptr<AacFileEncoder> aac_;
    int maxFrames_ = 0;
    std::vector<int16_t> interleaved_;
    std::vector<int> waveLeft_, waveRight_;
};

} // namespace LAF

#pragma once
// Converts an audio file that the file layer can decode (MP3, M4A, WAV, AIFF, FLAC, Ogg) into
// a 16-bit 44,100 Hz WAV file, AAC in an M4A file, or MP3, chosen by the destination's
// extension in any case, with the source's channel count (one or two), or mono (the mean of
// the source's channels) when asked. The work is done in
// steps: Start opens both files, each Progress converts one buffer, Abort closes everything.
// Main thread; a failure prints "Error: <what> (<why>)" on the error stream and gives false.

#include "Application/Sources/Player/gpoAudioFile.h"
#include "MTK/LAF/LAF_AudioEAFReader.h"
#include "MTK/LAF/LAF_FFmpegFileEncoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioConverter {
public:
    AudioConverter() = default;
    virtual ~AudioConverter();
    AudioConverter(const AudioConverter&) = delete;
    AudioConverter& operator=(const AudioConverter&) = delete;

    // For compressed destinations; 0 takes the encoder's default.
    void SetBitRate(unsigned bitRate) { bitRate_ = bitRate; }
    // One channel out, the mean of the source's two; set before Start.
    void SetMonoOutput(bool mono) { mono_ = mono; }

    // Opens the source and creates (or truncates) the destination.
    bool Start(const std::string& sourcePath, const std::string& destinationPath);
    // Converts one buffer of 32,768 bytes of 16-bit frames and reports the percentage done;
    // once the source is used up, completes the destination and sets done. Either pointer
    // may be null.
    bool Progress(float* percent, bool* done);
    // Closes both files, as they are.
    void Abort();

private:
    enum class Kind { Wav, M4a, Mp3 };

    bool Fail(const char* what, const std::string& why);
    bool Finish();
    bool WriteFrames(int frames);
    void Close();

    unsigned bitRate_ = 0;
    bool mono_ = false;
    Kind kind_ = Kind::Wav;
    std::unique_ptr<LAF::AudioEAFReader> source_;
    std::unique_ptr<gpoAudioFile> wav_;
    std::unique_ptr<LAF::FFmpegFileEncoder> encoder_;
    // The source's channels (one or two) and the destination's.
    int channels_ = 0, outChannels_ = 0;
    int chunkFrames_ = 0;
    int64_t framesDone_ = 0;
    std::vector<float> left_, right_;
    std::vector<int16_t> interleaved_;
};

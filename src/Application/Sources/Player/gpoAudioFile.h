#pragma once
// Reads and writes 16-bit PCM WAV files one planar block at a time, through the standard
// file interface. Reading accepts what the song player accepts; writing gives the
// canonical 44-byte header, completed with the real size when the file is closed.

#include "Application/Sources/Player/gpoAudioData.h"
#include "Application/Sources/Player/gpoInterleaver.h"

#include <cstdint>
#include <cstdio>
#include <memory>

class gpoAudioFile {
public:
    gpoAudioFile() = default;
    gpoAudioFile(const gpoAudioFile&) = delete;
    gpoAudioFile& operator=(const gpoAudioFile&) = delete;
    ~gpoAudioFile() { Close(); }

    // 1 with the file at its first sample, or 0.
    static int WavHeaderRead(std::FILE* file, uint32_t* frames, int* channels, uint64_t* dataOffset);
    // 1 when the file is open for reading; frames and channels go to the caller when asked.
    int OpenRead(const char* path, uint32_t* frames = nullptr, int* channels = nullptr);
    // 1 when the file was created (truncated) with a header for no frames yet.
    int OpenWrite(const char* path, int channels);
    // Appends the block; 1 when every byte was written.
    int Write(const gpoAudioData& data);
    // Exactly the block's frames, or 0 with the block unchanged when fewer remain.
    int Read(gpoAudioData& data);
    void Close();

    uint32_t Frames() const { return frames_; }
    int Channels() const { return channels_; }

private:
    gpoInterleaver& Interleaver();

    std::FILE* file_ = nullptr;
    int channels_ = 0;
    uint32_t frames_ = 0;
    bool writing_ = false;
    uint64_t dataOffset_ = 0;
    std::unique_ptr<gpoInterleaver> interleaver_;
};

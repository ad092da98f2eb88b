#pragma once
// A 16-bit WAV song read through a read-only memory mapping of the whole file. The loader
// on the main thread reads it; the mapping makes every position reachable at once, so the
// loop and position hints have nothing to do.

#include "Application/Sources/Player/gpoAudioSource.h"

#include <cstddef>
#include <cstdint>

// Maps the whole file read-only and private; 0, or the system's error number with the
// address empty and the length 0.
int MapFile(const char* path, void** address, std::size_t* length);

class gpoPodAudioSource : public gpoAudioSource {
public:
    gpoPodAudioSource() = default;
    gpoPodAudioSource(const gpoPodAudioSource&) = delete;
    gpoPodAudioSource& operator=(const gpoPodAudioSource&) = delete;
    virtual ~gpoPodAudioSource() { Close(); }

    int32_t GetFramesDuration() override { return static_cast<int32_t>(frames_); }
    // Frames from the view's position; frames past the end are silent. 0 when nothing is
    // mapped. A mono file fills a second channel with a copy of the first.
    int CopyAudio(gpoAudioData& data) override;
    int GetChannels() override { return channels_; }
    void SetLoopPoint(uint64_t, uint64_t) override {}
    void SetPosition(uint64_t) override {}

    // 1 when the file is a WAV file of the accepted layout and is mapped, else 0.
    virtual int Open(const char* path);
    virtual void Close();

private:
    int channels_ = 0;
    const uint8_t* address_ = nullptr;
    std::size_t length_ = 0;
    uint64_t dataOffset_ = 0;
    uint64_t frames_ = 0;
};

#pragma once
// The pull interface of every stage of the song player: a stage fills a view with its
// audio from the view's position onward.

#include "Application/Sources/Player/gpoAudioData.h"

#include <cstdint>

class gpoAudioSource {
public:
    // Total frames of the source.
    virtual int32_t GetFramesDuration() = 0;
    // Fills the view's frames in each of its channels from its position; 1 when audio was
    // delivered, 0 when not (what the view holds then is up to the source).
    virtual int CopyAudio(gpoAudioData& data) = 0;
    virtual int GetChannels() = 0;
    // Hints for sources that stream: the loop region and where reading continues.
    virtual void SetLoopPoint(uint64_t start, uint64_t end) = 0;
    virtual void SetPosition(uint64_t frame) = 0;

protected:
    ~gpoAudioSource() = default;
};

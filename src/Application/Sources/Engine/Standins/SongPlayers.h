#pragma once
// The engine's metronome, and a stand-in for the song player until its chain lands: the
// stand-in plays a mono buffer it was given, mixing into the caller's buffers without
// allocating there.

#include "Application/Sources/Player/sxiMetronome.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sxi {

class OnePlayer {
public:
    // Loads a mono song; playing starts stopped at position 0.
    void Load(std::vector<float> samples) { samples_ = std::move(samples); position_ = 0; }
    void SetPlaying(bool playing) { playing_ = playing; }
    void SetVolume(float volume) { volume_ = volume; }
    void SetLooping(bool looping) { looping_ = looping; }
    // Adds the next frames times the volume into left and, when given, right.
    void MixAudio(float* left, float* right, int frames);

private:
    std::vector<float> samples_;
    std::size_t position_ = 0;
    float volume_ = 0.5f;
    bool playing_ = false;
    bool looping_ = false;
};

} // namespace sxi

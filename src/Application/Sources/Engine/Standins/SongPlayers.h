#pragma once
// Stand-ins for the metronome and the song player until the player subsystem lands. The
// metronome clicks its first beat sound on every beat of the tempo; the player plays a
// mono buffer it was given. Both mix into the caller's buffers and never allocate there.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sxi {

class Metronome {
public:
    void SetInfo(unsigned sampleRate, unsigned maxFrames);
    // The two beat sounds; the stand-in keeps the left channel of each.
    void SetBeatSamples(bool first, const std::vector<float>& left);
    void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }
    void SetPlaybackActive(bool playing) { playbackActive_ = playing; }
    void SetBpm(float bpm);
    float Bpm() const { return bpm_; }
    // Adds the click of the block that starts at the position.
    void MixAudio(float* left, float* right, int frames, uint64_t position);

private:
    void UpdateBeatLength();

    unsigned sampleRate_ = 44100;
    float bpm_ = 120.0f;
    bool active_ = false;
    bool playbackActive_ = false;
    uint64_t beatFrames_ = 22050;
    std::vector<float> firstBeat_;
    std::vector<float> secondBeat_;
};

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

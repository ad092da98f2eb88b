#pragma once
// A song player over a WAV file the test writes, played block by block as the engine and
// the facade's idle tick would.

#include "Application/Sources/Player/sxiOnePlayer.h"
#include "Support/TempFolder.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace PlayerTest {

struct Stereo {
    std::vector<float> left, right;
};

inline std::vector<int16_t> ToPcm(const std::vector<float>& left, const std::vector<float>& right)
{
    std::vector<int16_t> pcm;
    for (std::size_t i = 0; i < left.size(); ++i) {
        pcm.push_back(static_cast<int16_t>(std::lround(left[i] * 32767.0f)));
        if (!right.empty())
            pcm.push_back(static_cast<int16_t>(std::lround(right[i] * 32767.0f)));
    }
    return pcm;
}

class PlayerFixture : public ::testing::Test {
protected:
    std::string Song(int channels, const std::vector<int16_t>& pcm, const std::string& name = "song.wav")
    {
        WavShape shape;
        shape.channels = channels;
        const auto path = folder_ / name;
        WriteFile(path, WavFile(shape, pcm));
        return path.string();
    }
    // Loads the song and starts play (the block play is asked in stays silent).
    void Load(const std::string& path) { ASSERT_EQ(player_.SetSource(path.c_str()), 1); }
    void Start()
    {
        player_.Play();
        std::vector<float> none(1, 0.0f);
        player_.MixAudio(none.data(), none.data(), 0);
        ASSERT_TRUE(player_.IsPlaying());
    }
    // frames of output in blocks, with the idle tick's load every 4,096 frames or so.
    Stereo Render(int frames, int block = 256)
    {
        Stereo out{std::vector<float>(static_cast<std::size_t>(frames), 0.0f),
                   std::vector<float>(static_cast<std::size_t>(frames), 0.0f)};
        int sinceLoad = 0;
        for (int at = 0; at < frames; at += block) {
            const int n = std::min(block, frames - at);
            player_.MixAudio(out.left.data() + at, out.right.data() + at, n);
            sinceLoad += n;
            if (sinceLoad >= 4096) {
                player_.IdleLoad();
                sinceLoad = 0;
            }
        }
        return out;
    }

    TestSupport::TempFolder folder_;
    sxi::OnePlayer player_;
};

} // namespace PlayerTest

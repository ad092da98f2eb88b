#pragma once
// Two-channel delay: one plain delay per channel, with its own time on each side and
// shared feedback, levels and tempo sync.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_Module.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::Delay {

class Stereo {
public:
    Stereo() = default;
    ~Stereo();
    Stereo(const Stereo&) = delete;
    Stereo& operator=(const Stereo&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) noexcept;
    void Reset() noexcept;
    // Channel 0 through the left delay, 1 through the right; out may equal in.
    void Process(const float** in, float** out, int n) noexcept;

    void DelayL(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept
    {
        left_.Delay(bpm, division, tuplet);
    }
    void DelayR(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept
    {
        right_.Delay(bpm, division, tuplet);
    }
    void BPMSync(bool on) noexcept;
    void Feedback(float x) noexcept;
    // Both set x² as the gain, as the pedal's own levels do.
    void Level(float x) noexcept;
    void LevelDry(float x) noexcept;

private:
    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(left_, right_); }

    AmpCommon::ModelLifecycle life_;
    Module left_;
    Module right_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Delay

#pragma once
// Two-channel delay: one plain delay per channel, with its own time on each side and
// shared feedback, levels and tempo sync. The recorder's master-effect adapters call the
// setters, on the render thread or on the main thread holding the chain lock.

#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_Module.h"
#include "Dorvek/FX/TWMO/StompKit/DualMono.h"

namespace Vorn::Dorvek::FX::TWMO::Delay {

class Stereo : public StompKit::DualMono<Module> {
public:
    void DelayL(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept
    {
        Left().Delay(bpm, division, tuplet);
    }
    void DelayR(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept
    {
        Right().Delay(bpm, division, tuplet);
    }
    void BPMSync(bool on) noexcept
    {
        Both([on](Module& m) { m.BPMSync(on); });
    }
    void Feedback(float x) noexcept
    {
        Both([x](Module& m) { m.Feedback(x); });
    }
    // Both set x² as the gain, as the pedal's own levels do.
    void Level(float x) noexcept
    {
        Both([x](Module& m) { m.Level(x); });
    }
    void LevelDry(float x) noexcept
    {
        Both([x](Module& m) { m.LevelDry(x); });
    }
};

} // namespace Vorn::Dorvek::FX::TWMO::Delay

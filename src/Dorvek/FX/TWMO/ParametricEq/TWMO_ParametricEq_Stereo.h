#pragma once
// One stereo band of the parametric equaliser: the same peaking band on both channels. The
// recorder's master-effect adapters call the setters, on the render thread or on the main
// thread holding the chain lock.

#include "Dorvek/FX/TWMO/ParametricEq/ParametricEq.h"
#include "Dorvek/FX/TWMO/StompKit/DualMono.h"

namespace Vorn::Dorvek::FX::TWMO::ParametricEq {

class Stereo : public StompKit::DualMono<Module> {
public:
    void F(float hz) noexcept
    {
        Both([hz](Module& m) { m.F(hz); });
    }
    void Q(float q) noexcept
    {
        Both([q](Module& m) { m.Q(q); });
    }
    void Gain(float dB) noexcept
    {
        Both([dB](Module& m) { m.Gain(dB); });
    }
};

} // namespace Vorn::Dorvek::FX::TWMO::ParametricEq

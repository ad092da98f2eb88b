/*
 * Fills blocks with simple waves by drawing one phase per sample from the shared accumulator and
 * mapping it to a level. Rate and sample rate may come in either order, as each change recomputes
 * the increment. The sine reads a table that Initialize has to build first.
 */
#include "Dorvek/TK/TK_LFO.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace Vorn::Dorvek::TK {

namespace Impl {

void LfoPhase::SetSampleRate(float fs) noexcept
{
    if (fs == sampleRate_)
        return;
    sampleRate_ = fs;
    UpdateIncrement();
}

void LfoPhase::Rate(float hz) noexcept
{
    if (hz == rate_)
        return;
    rate_ = hz;
    UpdateIncrement();
}

void LfoPhase::Phase(float p) noexcept
{
    if (p != phase_)
        phase_ = p;
}

// Without a sample rate the oscillator stands still rather than running on an infinite or
// undefined (0/0) increment.
void LfoPhase::UpdateIncrement() noexcept { increment_ = sampleRate_ > 0.0f ? rate_ / sampleRate_ : 0.0f; }

} // namespace Impl

void LfoTriangle::Process(float* out, int n) noexcept
{
    // Phase 0.25 gives 1 − 4 · 0.25 = 0.
    for (int i = 0; i < n; ++i)
        out[i] = 1.0f - 4.0f * std::fabs(NextPhase() - 0.5f);
}

void LfoSaw::Process(float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = 2.0f * NextPhase() - 1.0f;
}

void LfoSquare::Process(float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = NextPhase() > threshold_ ? 1.0f : -1.0f;
}

void LfoSine::Initialize(int n)
{
    // Fewer than two points would make the divisor n − 1 zero or negative.
    if (n < 2)
        n = 2;
    auto cycle = std::make_unique<float[]>(static_cast<unsigned>(n));
    // Dividing by n − 1 puts the last point at a full turn, so n = 5 gives about 0, 1, 0, −1, 0.
    for (int i = 0; i < n; ++i)
        cycle[static_cast<unsigned>(i)] =
            std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n - 1));
    curve_.Initialize(cycle.get(), static_cast<unsigned>(n), 0.0f, 1.0f, 0.0f, 0.0f);
    initialised_ = true;
}

void LfoSine::Deinitialize()
{
    curve_.Deinitialize();
    initialised_ = false;
}

void LfoSine::Process(float* out, int n) noexcept
{
    if (!initialised_) {
        if (n > 0)
            std::memset(out, 0, sizeof(float) * static_cast<unsigned>(n));
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = curve_.Lookup(NextPhase());
}

void LFOLinearInterp::Length(int n) noexcept
{
    length_ = n > 0 ? n : 1;
    // Keeps the position inside the new period: going from length 10 to 4 at position 7 continues
    // from 3.
    position_ %= length_;
}

} // namespace Vorn::Dorvek::TK

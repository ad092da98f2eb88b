/*
 * Computes a second-order analog transfer function from the component values and loads it into the
 * filter at the current sample rate. Initialize only stores the values, and SetSampleRate is the
 * one caller of UpdateFilter, so it has to come afterwards. The switch changes no coefficients.
 */
#include "Dorvek/FX/TWX/AmpegToneEq/TWX_AmpegToneEq_UltraLo.h"

#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWX::AmpegToneEq {

void UltraLo::Initialize(float r0, float r1, float r2, float r3, float r4, float r5, float ca, float cb, float g,
                         float bypassDb)
{
    filter_.Initialize();
    r0_ = r0;
    r1_ = r1;
    r2_ = r2;
    r3_ = r3;
    r4_ = r4;
    r5_ = r5;
    ca_ = ca;
    cb_ = cb;
    g_ = g;
    bypassGain_ = TK::Utils::dB2Linear(bypassDb);
    life_.Initialized();
}

void UltraLo::Deinitialize()
{
    filter_.Deinitialize();
    life_.Deinitialized();
}

void UltraLo::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    UpdateFilter();
}

void UltraLo::UltraLoActive(bool on)
{
    active_ = on;
    if (!on && life_.IsInitialised())
        filter_.Reset();
}

void UltraLo::UpdateFilter()
{
    if (!life_.Designable())
        return;
    // Widened to double before multiplying, because the terms join tiny capacitances with products
    // of up to four resistances.
    const double R0 = r0_, R1 = r1_, R2 = r2_, R3 = r3_, R4 = r4_, R5 = r5_, Ca = ca_, Cb = cb_;
    TWMO::AmpCommon::Analog2 p;
    const double k = g_ * R3 * R4;
    // B and A hold the numerator and denominator in rising powers of s, so index 0 is the DC term
    // and the DC gain is B[0] / A[0].
    p.B[0] = k;
    p.B[1] = k * Cb * (R0 + R1 + R2);
    p.B[2] = k * Ca * Cb * R0 * R1;
    p.A[0] = R0 * R3 + R0 * R4 + R3 * R4 + R3 * R5 + R1 * R3 + R4 * R5 + R1 * R4;
    p.A[1] =
        Ca * (R1 * R3 * R5 + R3 * R4 * R5 + R0 * R1 * R3 + R0 * R3 * R4 + R1 * R4 * R5 + R0 * R1 * R4) +
        Cb * (R1 * R3 * R5 + R2 * R3 * R5 + R0 * R3 * R5 + R1 * R2 * R3 + R1 * R3 * R4 + R2 * R3 * R4 + R0 * R2 * R3 +
              R0 * R3 * R4 + R1 * R4 * R5 + R2 * R4 * R5 + R0 * R4 * R5 + R1 * R2 * R4 + R0 * R2 * R4);
    p.A[2] = Ca * Cb *
             (R1 * R2 * R3 * R5 + R1 * R3 * R4 * R5 + R0 * R1 * R3 * R5 + R2 * R3 * R4 * R5 + R0 * R3 * R4 * R5 +
              R0 * R1 * R2 * R3 + R0 * R1 * R3 * R4 + R0 * R2 * R3 * R4 + R1 * R2 * R4 * R5 + R0 * R1 * R4 * R5 +
              R0 * R1 * R2 * R4);
    // Normalise by d0 before the float bilinear transform: the raw values span ~20 decades.
    const double d0 = p.A[0];
    // Dividing both polynomials by the same number leaves the response unchanged and makes A[0] 1.
    // The divisor is the copy d0, since the first pass overwrites A[0].
    for (int i = 0; i < 3; ++i) {
        p.B[i] /= d0;
        p.A[i] /= d0;
    }
    TWMO::AmpCommon::Load(filter_, p, life_.SampleRate());
}

} // namespace Vorn::Dorvek::FX::TWX::AmpegToneEq

/*
 * Splits the input with a low-pass, takes the highs as the input minus the lows, and scales them
 * down when their envelope passes the threshold. SetSampleRate must come before Process, since the
 * split has no design until a rate is known; Type before that only stores the choice. The last
 * gain is kept in an atomic, so the meter can read it while audio runs.
 */
#include "Dorvek/FX/CNMO/DeEsser/CNMO_DeEsser_Module.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

#include <cmath>

namespace Vorn::Dorvek::FX::CNMO::DeEsser {

void Module::Initialize() noexcept
{
    follower_.Initialize();
    life_.Initialized();
}

void Module::Deinitialize() noexcept
{
    follower_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs) noexcept
{
    if (fs == life_.SampleRate())
        return;
    life_.SetSampleRate(fs);
    follower_.SetSampleRate(fs);
    follower_.AttackTime(2.0f);
    follower_.ReleaseTime(25.0f);
    DesignSplit();
}

void Module::Reset() noexcept
{
    gainReduction_.store(1.0f, std::memory_order_relaxed);
    split_.Reset(); // the envelope keeps its value
}

// x = 0 gives -5 dB, a factor of about 0.562; x = 1 gives -28 dB, about 0.040.
void Module::Mode(float x) noexcept { threshold_ = std::pow(10.0f, (-23.0f * x - 5.0f) / 20.0f); }

void Module::Type(bool sevenKilohertz) noexcept
{
    type_ = sevenKilohertz;
    DesignSplit();
}

void Module::DesignSplit() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    float b[3], a[2];
    TK::Filter::MakeRBJLowPass(b, a, 1.0f, type_ ? 7000.0f : 5000.0f, 0.7f, life_.SampleRate());
    split_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]); // the history is kept
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    const float threshold = threshold_, gain = outputGain_;
    float g = gainReduction_.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i) {
        const float x = in[i];
        float low;
        split_.Process(&x, &low, 1);
        // Because the highs are the remainder, low + high gives back the input when g is 1.
        const float high = x - low;
        float v;
        follower_.Process(&high, &v, 1); // envelope of |high| times the follower's gain
        // An envelope of 0.2 over a threshold of 0.1 gives g = 0.5.
        g = v > threshold ? threshold / v : 1.0f;
        out[i] = gain * (low + g * high);
    }
    gainReduction_.store(g, std::memory_order_relaxed);
}

} // namespace Vorn::Dorvek::FX::CNMO::DeEsser

TONEWELL_REGISTER_STOMP(26, Vorn::Dorvek::FX::CNMO::DeEsser::Module)

#include "Dorvek/FX/TWMO/TapeEcho/TWMO_TapeEcho_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::TapeEcho {

namespace {
// One wow cycle of the tape transport, over phase 0 … 1; first and last agree.
constexpr float vcWowLFO[31] = {0.014f, 0.356f, 0.336f, 0.582f, 0.726f, 0.904f, 1.0f,   0.986f, 0.904f, 0.767f, 0.63f,
                                0.425f, 0.301f, 0.185f, 0.027f, 0.041f, 0.329f, 0.466f, 0.603f, 0.767f, 0.795f, 0.808f,
                                0.863f, 0.877f, 0.781f, 0.671f, 0.438f, 0.192f, 0.219f, 0.0f,   0.014f};
// The wow cycle lasts about 7.27 s at 44.1 kHz whatever the sample rate (0.1375 / 44100).
constexpr float kWowPhaseStep = 3.1179138e-6f;
constexpr float kWowPerSample = 0.019f;
constexpr float kWriteLimit = 4.0f;
} // namespace

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    wowShape_.Initialize(vcWowLFO, 31, 0.0f, 1.0f, 0.0f, 0.0f);
    line_.Initialize(1); // sized for real by SetSampleRate
    life_.Initialized();
}

void Module::Deinitialize()
{
    wowShape_.Deinitialize();
    line_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    capacity_ = static_cast<int>(fs);
    line_.Initialize((capacity_ > 1 ? capacity_ : 1) + 1);
    feedbackSample_ = 0.0f;
    wowStep_ = kWowPhaseStep;
    ApplyDelay();
    DesignBrightness();
}

void Module::Reset() noexcept
{
    line_.Reset();
    feedbackSample_ = 0.0f;
    echoFilter_.Reset();
    wowCounter_ = 0.0f;
}

void Module::Delay(float ms) noexcept
{
    time_.Milliseconds(ms);
    if (!time_.Synced())
        ApplyDelay();
}

void Module::Delay(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept
{
    time_.Tempo(bpm, division, tuplet);
    if (time_.Synced())
        ApplyDelay();
}

void Module::BPMSync(bool on) noexcept
{
    if (time_.Sync(on))
        ApplyDelay();
}

void Module::ApplyDelay() noexcept
{
    // A followed tempo of 0 or below has no note length: the echo keeps its last time
    // rather than collapsing to the one-sample floor.
    if (time_.WithoutTempo() || !(life_.SampleRate() > 0.0f))
        return;
    const float top = static_cast<float>(capacity_ > 1 ? capacity_ : 1);
    delaySamples_ = Delay::ClampSamples(time_.Samples(life_.SampleRate()), 1.0f, top);
    wowDepth_ = wow_ * delaySamples_ * kWowPerSample;
}

void Module::Level(float x) noexcept
{
    // Held within 0 … 1 so that the dry share never becomes the root of a negative number.
    float c = x * x * x;
    c = c > 0.0f ? (c < 1.0f ? c : 1.0f) : 0.0f;
    wetGain_ = std::sqrt(c);
    dryGain_ = std::sqrt(1.0f - c);
}

void Module::Wow(float x) noexcept
{
    wow_ = x;
    wowDepth_ = x * delaySamples_ * kWowPerSample;
}

void Module::Brightness(float x) noexcept
{
    brightness_ = x;
    DesignBrightness();
}

void Module::DesignBrightness() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    AmpCommon::DesignLowPass2(echoFilter_, 1.0f, 3000.0f + 12000.0f * brightness_ * brightness_, 0.3f,
                              life_.SampleRate());
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    const auto written = [](float x, float fb) {
        const float w = x + fb;
        return w < -kWriteLimit ? -kWriteLimit : (w > kWriteLimit ? kWriteLimit : w);
    };
    float fb = feedbackSample_;
    float k = wowCounter_;
    // The wow does not hear the loop, so a run's delays come first. The loop closes sample by
    // sample, but a stretch whose reads reach only samples written before it is read and
    // filtered whole, its writes after; a delay too short for that runs one sample at a time.
    constexpr int kRun = 128;
    float delays[kRun], echo[kRun], w[kRun];
    while (n > 0) {
        const int run = std::min(n, kRun);
        for (int i = 0; i < run; ++i) {
            float p = k * wowStep_;
            if (p >= 1.0f)
                p = k = 0.0f;
            else
                k += 1.0f;
            delays[i] = delaySamples_ - wowShape_.Lookup(p) * wowDepth_;
        }
        for (int at = 0; at < run;) {
            const int m = line_.ReadsNoneWritten(delays + at, run - at);
            if (m == 0) {
                const float v = written(in[at], fb);
                float e;
                line_.Process(&v, delays + at, &e, 1);
                echoFilter_.Process(&e, &e, 1);
                fb = e * feedback_;
                out[at] = wetGain_ * e + dryGain_ * in[at];
                ++at;
                continue;
            }
            line_.Read(delays + at, echo, m);
            echoFilter_.Process(echo, echo, m);
            for (int i = 0; i < m; ++i) {
                const float x = in[at + i];
                w[i] = written(x, fb);
                fb = echo[i] * feedback_;
                out[at + i] = wetGain_ * echo[i] + dryGain_ * x;
            }
            line_.Write(w, m);
            at += m;
        }
        in += run;
        out += run;
        n -= run;
    }
    feedbackSample_ = fb;
    wowCounter_ = k;
}

} // namespace Vorn::Dorvek::FX::TWMO::TapeEcho

TONEWELL_REGISTER_STOMP(19, Vorn::Dorvek::FX::TWMO::TapeEcho::Module)

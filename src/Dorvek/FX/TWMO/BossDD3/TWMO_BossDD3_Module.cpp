/*
 * Mixes the dry input with a filtered echo that is also fed back into the delay line. The delay
 * time comes from milliseconds or from a followed tempo, whichever time_ has in force, and
 * ApplyDelay turns it into samples. SetSampleRate rebuilds the line for the new rate and sets its
 * time again. The last echo sample is kept between blocks, so the feedback runs on unbroken across
 * them.
 */
#include "Dorvek/FX/TWMO/BossDD3/TWMO_BossDD3_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::BossDD3 {

namespace {
const float gcWetGain = std::pow(10.0f, -0.05f); // -1 dB
constexpr float kWriteLimit = 4.0f;
} // namespace

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    line_.Initialize(1); // sized for real by SetSampleRate
    AmpCommon::InitializeAll(Sections());
    life_.Initialized();
}

void Module::Deinitialize()
{
    line_.Deinitialize();
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    // Room for 0.8 s, for example 38400 samples at 48 kHz; ApplyDelay cuts longer times to this.
    capacity_ = static_cast<int>(fs * 0.8f);
    // Read before the rebuild, to give the line its delay back when the followed tempo yields
    // none.
    const float kept = line_.GetTargetDelay();
    line_.Initialize(capacity_ > 0 ? capacity_ : 0);
    feedbackSample_ = 0.0f;
    // A rebuilt line holds nothing to bend: it takes its time at once.
    // (The line ignores a request equal to its last one, so it is sent to 0 first.)
    line_.ChangeMode(TK::DelayLineLinearInterpPcrControlled::kJump);
    line_.Delay(0.0f);
    if (time_.WithoutTempo())
        line_.Delay(kept);
    else
        ApplyDelay();
    // From here on, a change of time glides instead of jumping.
    line_.ChangeMode(TK::DelayLineLinearInterpPcrControlled::kGlide);
    AmpCommon::DesignHighShelf(inputShelf_, 1.0f, -15.0f, 9420.0f, 1.35f, fs);
    AmpCommon::DesignLowPass1(echoFilter_, 1.0f, lowPassHz_, fs);
}

void Module::Reset() noexcept
{
    line_.Reset();
    feedbackSample_ = 0.0f;
    AmpCommon::ResetAll(Sections());
}

void Module::Delay(float ms) noexcept
{
    // Stored even while synced, so the time is there once sync goes off.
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
    // A followed tempo of 0 or below has no note length: keep the time the line has.
    if (time_.WithoutTempo() || !(life_.SampleRate() > 0.0f))
        return;
    const float d = Delay::ClampSamples(time_.Samples(life_.SampleRate()), 0.0f, static_cast<float>(capacity_));
    // Cut to whole samples, so a settled delay falls on a stored sample: 13252.05 becomes 13252.
    line_.Delay(static_cast<float>(static_cast<int>(d)));
}

void Module::Feedback(float x) noexcept
{
    // At 1 this is -1.5 dB, a feedback of about 0.84; at 0.5 it is -5.25 dB, giving about 0.27. Up
    // to 1 the feedback thus stays below unity.
    const float g = std::pow(10.0f, ((x - 1.0f) * 7.5f - 1.5f) / 20.0f);
    feedback_ = x * g;
}

void Module::Level(float x) noexcept { wetLevel_ = x * x * gcWetGain; }

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    float fb = feedbackSample_;
    for (int i = 0; i < n; ++i) {
        // Copied before out[i] is written, so in and out may be the same buffer.
        const float x = in[i];
        float h;
        inputShelf_.Process(&x, &h, 1);
        // The loop goes sample by sample because each write needs the echo from the sample before.
        float w = h + feedback_ * fb;
        w = w < -kWriteLimit ? -kWriteLimit : (w > kWriteLimit ? kWriteLimit : w);
        const float delayed = line_.Process(w);
        // The filtered echo is both heard and fed back, so each repeat passes the low-pass once
        // more and gets darker.
        echoFilter_.Process(&delayed, &fb, 1);
        out[i] = x + fb * wetLevel_;
    }
    feedbackSample_ = fb;
}

} // namespace Vorn::Dorvek::FX::TWMO::BossDD3

TONEWELL_REGISTER_STOMP(32, Vorn::Dorvek::FX::TWMO::BossDD3::Module)

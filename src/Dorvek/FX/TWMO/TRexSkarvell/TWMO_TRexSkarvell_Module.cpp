/*
 * Each chunk is scaled and high-passed once, then split: the output buffer carries the clipped
 * branch and clean_ the other, until both are weighted and summed. Knob setters store their value,
 * and the filter designs wait until a sample rate is known; SetSampleRate then designs from the
 * stored knobs. SetMaxBufferSize must also run before Process, which renders nothing while the
 * block limit is zero.
 */
#include "Dorvek/FX/TWMO/TRexSkarvell/TWMO_TRexSkarvell_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::TRexSkarvell {

namespace AC = AmpCommon;

namespace {
constexpr double kPi = 3.14159265358979323846;

// (A + A/(Q·ω0)·s + s²/ω0²)/(A + 1/(A·Q·ω0)·s + s²/ω0²), A = 10^(dB/40): unity away from f0.
AC::Analog2 Peaking(double f0, double dB, double q, float fs)
{
    const double w0 = 2.0 * kPi * TK::Utils::PreWarpFreq(static_cast<float>(f0), fs);
    // Dividing by 40 gives the square root of the gain, because the middle terms above and below
    // differ by a²: 8 dB gives a = 1.585 and a² = 2.512.
    const double a = std::pow(10.0, dB / 40.0);
    return AC::Analog2{{a, a / (q * w0), 1.0 / (w0 * w0)}, {a, 1.0 / (a * q * w0), 1.0 / (w0 * w0)}};
}

// The tone knob's taper, tone^log10(2).
double ToneTaper(float x) { return std::pow(std::max(0.0, static_cast<double>(x)), 0.30103); }
} // namespace

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    for (TK::Filter::FilterOrder2_NEON* f : {&inputHighPass_, &gainNetwork_, &toneNetwork_, &cleanPeak_, &tonePeak_})
        f->Initialize();
    for (TK::Filter::FilterOrder1_NEON* f : {&voiceShelf_, &driveHighPass_, &cleanShelf_, &cleanHighPass_})
        f->Initialize();
    life_.Initialized();
}

void Module::Deinitialize()
{
    for (TK::Filter::FilterOrder2_NEON* f : {&inputHighPass_, &gainNetwork_, &toneNetwork_, &cleanPeak_, &tonePeak_})
        f->Deinitialize();
    for (TK::Filter::FilterOrder1_NEON* f : {&voiceShelf_, &driveHighPass_, &cleanShelf_, &cleanHighPass_})
        f->Deinitialize();
    clean_ = {};
    // A zero limit keeps Process out of ProcessChunk, which would write to the buffer just
    // emptied.
    life_.SetBlockLimit(0);
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    // Must come first, as the update functions below read the rate from life_.
    life_.SetSampleRate(fs);
    // 20 Hz, critically damped.
    AC::Load(inputHighPass_, AC::Analog2{{0.0, 0.0, 1.0}, {15791.37, 251.3274, 1.0}}, fs);
    // +7 dB below about 300 Hz.
    AC::Load(voiceShelf_, AC::Analog1{{4230.5068, 1.0}, {1889.698, 1.0}}, fs);
    // The zero constant term blocks DC, which the clip can create from an asymmetric signal.
    AC::Load(driveHighPass_, AC::Analog1{{0.0, TK::Utils::dB2Linear(-1.0f)}, {125.6637, 1.0}}, fs);
    // Unity at DC, +7 dB above about 30 Hz.
    AC::Load(cleanShelf_, AC::Analog1{{188.0225, TK::Utils::dB2Linear(7.0f)}, {188.0225, 1.0}}, fs);
    AC::Load(cleanHighPass_, AC::Analog1{{0.0, 1.0}, {125.6637, 1.0}}, fs);
    UpdateGainFilter();
    UpdateToneFilters();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n > 0 ? n : 0);
    clean_ = std::vector<float>(static_cast<std::size_t>(life_.BlockLimit()), 0.0f);
}

// clean_ needs no clearing, since ProcessChunk overwrites it before reading.
void Module::Reset() noexcept
{
    for (TK::Filter::FilterOrder2_NEON* f : {&inputHighPass_, &gainNetwork_, &toneNetwork_, &cleanPeak_, &tonePeak_})
        f->Reset();
    for (TK::Filter::FilterOrder1_NEON* f : {&voiceShelf_, &driveHighPass_, &cleanShelf_, &cleanHighPass_})
        f->Reset();
    shapers_.Reset();
}

void Module::Gain(float x) noexcept
{
    // An unchanged knob skips the redesign; a first call with the default 0.5 also stops here, and
    // SetSampleRate designs from that stored value.
    if (x == gainKnob_)
        return;
    gainKnob_ = x;
    UpdateGainFilter();
}

void Module::Tone(float x) noexcept
{
    if (x == toneKnob_)
        return;
    toneKnob_ = x;
    UpdateToneFilters();
}

void Module::Voice(bool on) noexcept
{
    voice_ = on;
    UpdateGainFilterDry();
    // The shelf runs only while voice_ is on, so it must not resume from the signal it held when
    // last used.
    voiceShelf_.Reset();
}

void Module::Mix(float mix) noexcept
{
    if (mix != mix_)
        mix_ = mix;
}

void Module::Boost(float x) noexcept { boostGain_ = std::pow(10.0f, 15.0f * x / 20.0f); }

void Module::UpdateGainFilter() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    const double g = AC::AudioTaperD(gainKnob_);
    const double b = std::pow(10.0, 0.2 * g);
    const double c = std::pow(10.0, 12.0 * g / 20.0);
    const double p0 = b * (0.8946068965 + 0.1491011494 * g - 0.2982022988 * g * g);
    const double n1 = b * b * (0.005613191566 - 0.002806595783 * g);
    const double d1 = 0.0004458716548 - 0.0002229358274 * g + b * (7.119055485e-6 + 4.74603699e-6 * g);
    // The constant terms c·p0 and p0 make the DC gain exactly c: 1 at g = 0, about 3.98 (12 dB) at
    // g = 1. With no s² term on top, the response falls at high frequencies.
    AC::Load(gainNetwork_, AC::Analog2{{c * p0, c * n1, 0.0}, {p0, d1, 3.5481338e-9}}, life_.SampleRate());
    UpdateGainFilterDry();
}

void Module::UpdateGainFilterDry() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    const double g = AC::AudioTaperD(gainKnob_);
    // At g = 1 the clean peak is 9.5 dB with the voice on and 5.8 dB with it off.
    const double dB = voice_ ? 7.5 * g + 2.0 : 4.5 * g + 1.3;
    AC::Load(cleanPeak_, Peaking(100.0, dB, voice_ ? 0.16667 : 0.1, life_.SampleRate()), life_.SampleRate());
}

void Module::UpdateToneFilters() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    // The taper rises fast: a knob at 0.1 already gives about 0.5, and 0.5 gives about 0.81.
    const double a = ToneTaper(toneKnob_);
    AC::Load(toneNetwork_,
             AC::Analog2{{10000.0, 0.22 + 23.0 * a - 22.0 * a * a, 0.0},
                         {11000.0, 2.242 + 23.2 * a - 24.2 * a * a, 2.2e-5 + 0.0022 * a - 0.0022 * a * a}},
             life_.SampleRate());
    // This filter sits in the clean branch, so the one knob shapes both branches.
    AC::Load(tonePeak_, Peaking(850.0, 4.0 * a, 0.72, life_.SampleRate()), life_.SampleRate());
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // With a limit of 64, 150 frames run as 64, 64 and 22. The limit is tested too because a step
    // of zero would never end the loop.
    for (int start = 0; start < n && life_.BlockLimit() > 0; start += life_.BlockLimit())
        ProcessChunk(in + start, out + start, std::min(life_.BlockLimit(), n - start));
}

void Module::ProcessChunk(const float* in, float* out, int n) noexcept
{
    float* clean = clean_.data();
    AC::ScaleBlock(in, out, n, inputGain_);
    inputHighPass_.Process(out, n);
    std::copy(out, out + n, clean);

    gainNetwork_.Process(out, n);
    if (voice_)
        voiceShelf_.Process(out, n);
    // The clip bounds nothing the player hears (filters and a mix follow), so its oversampled
    // result is not held to ±1: holding it would put back the corners the half-bands removed.
    shapers_[0].Process(out, n, TK::HardClip{-1.0f, 1.0f});
    toneNetwork_.Process(out, n);
    driveHighPass_.Process(out, n);

    cleanShelf_.Process(clean, n);
    cleanHighPass_.Process(clean, n);
    cleanPeak_.Process(clean, n);
    tonePeak_.Process(clean, n);

    // The two weights sum to 1: mix 0 is all clean, while mix 1 gives about 0.91 drive and still
    // keeps 0.09 clean.
    AC::ScaleBlock(out, n, mix_ / 1.1f);
    AC::ScaleBlock(clean, n, (1.1f - mix_) / 1.1f);
    AC::AddBlock(out, clean, n);
    const float gain = level_ * (boostOn_ ? boostGain_ : 1.0f) * outputGain_;
    AC::ScaleBlock(out, n, gain);
}

} // namespace Vorn::Dorvek::FX::TWMO::TRexSkarvell

TONEWELL_REGISTER_STOMP(33, Vorn::Dorvek::FX::TWMO::TRexSkarvell::Module)

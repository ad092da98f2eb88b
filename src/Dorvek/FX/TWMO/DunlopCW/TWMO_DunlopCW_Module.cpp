/*
 * Passes a block through an optional distortion stage, then a movable resonance made of one
 * peaking and one low-pass filter, then a fixed voicing chain when distortion is on. The costly
 * design work happens in SetSampleRate, which turns the five curves into coefficient tables; while
 * playing, a pedal position just picks an index and LoadSets copies ready values into the two
 * filters. Initialize has to come before SetSampleRate, since the designs read the curves it
 * fills. SetMaxBufferSize sizes the envelope buffer that auto mode needs.
 */
#include "Dorvek/FX/TWMO/DunlopCW/TWMO_DunlopCW_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::DunlopCW {

namespace AC = AmpCommon;

namespace {
// The measured voicing over the pedal travel 1 … 10 in steps of 0.5.
constexpr unsigned kCurvePoints = 19;
// Entry k belongs to pedal position 1 + k / 2 in this and the other four tables: entry 8 is
// position 5, so 730.66 Hz here. The frequencies are in Hz, the gains in dB and the bandwidths in
// octaves.
constexpr float gcpPeakingFreq[kCurvePoints] = {
    314.0f,    319.048f,  332.929f,  353.745f,  379.599f,  411.851f,  468.281f,  554.836f, 730.66f, 917.906f,
    1065.721f, 1191.331f, 1277.108f, 1343.499f, 1413.322f, 1484.991f, 1556.661f, 1628.33f, 1700.0f};
constexpr float gcpPeakingBW[kCurvePoints] = {0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.829f, 0.994f,
                                              1.149f, 1.272f, 1.365f, 1.411f, 1.454f, 1.586f, 1.799f,
                                              1.886f, 1.934f, 1.97f,  1.992f, 2.0f};
constexpr float gcpPeakingGain[kCurvePoints] = {33.0f,   32.81f,  32.288f, 31.505f, 30.534f, 29.039f, 26.114f,
                                                25.0f,   25.0f,   25.0f,   25.0f,   25.0f,   25.0f,   25.0f,
                                                24.968f, 24.728f, 24.291f, 23.701f, 23.0f};
constexpr float gcpLowPassFreq[kCurvePoints] = {
    500.0f,    523.048f,   590.522f,   699.919f,   848.738f,   1099.087f,  1769.877f,  2813.93f,   4983.343f, 7282.836f,
    9181.356f, 10628.744f, 11085.027f, 11324.114f, 11817.249f, 12784.175f, 14178.208f, 15937.449f, 18000.0f};
constexpr float gcpLowPassGain[kCurvePoints] = {-2.0f,  -1.723f, -1.355f, -0.917f, -0.427f, 0.124f, 0.823f,
                                                1.544f, 2.415f,  2.884f,  2.884f,  2.884f,  2.884f, 2.884f,
                                                2.899f, 3.009f,  3.209f,  3.479f,  3.8f};
constexpr float kHeel = 1.0f;
constexpr float kToe = 10.0f;
constexpr float kClipLow = -3.0f;
constexpr float kClipHigh = 3.6f;
constexpr double kPi = 3.14159265358979323846;
} // namespace

int Module::SetIndex(float position) noexcept
{
    const float p = position > kHeel ? (position < kToe ? position : kToe) : kHeel; // NaN: heel
    // The cast truncates, so a position takes the set at or below it; neighbouring sets lie 0.1125
    // apart. Position 5.5 gives 0.5 * 80 = 40, 5.55 gives 40.4 and so also 40, and the toe gives
    // 80, the last valid index.
    return static_cast<int>((p - kHeel) / (kToe - kHeel) * static_cast<float>(kSets - 1));
}

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    inputGain_ = TK::Utils::dB2Linear(0.0f);
    outputGain_ = TK::Utils::dB2Linear(-7.5f);
    for (TK::Filter::FilterOrder1_NEON* f :
         {&driveLowPass_, &lowCut_, &highPass15_, &lowPass500_, &wahLowPass_, &voicingHighPass_, &lowPass7k_})
        f->Initialize();
    for (TK::Filter::FilterOrder2_NEON* f : {&wahPeak_, &dip7k_, &peak3k2_})
        f->Initialize();
    follower_.Initialize();
    peakingFreq_.Initialize(gcpPeakingFreq, kCurvePoints, kHeel, kToe, 0.0f, 0.0f);
    peakingBandwidth_.Initialize(gcpPeakingBW, kCurvePoints, kHeel, kToe, 0.0f, 0.0f);
    peakingGain_.Initialize(gcpPeakingGain, kCurvePoints, kHeel, kToe, 0.0f, 0.0f);
    lowPassFreq_.Initialize(gcpLowPassFreq, kCurvePoints, kHeel, kToe, 0.0f, 0.0f);
    lowPassGain_.Initialize(gcpLowPassGain, kCurvePoints, kHeel, kToe, 0.0f, 0.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    for (TK::Filter::FilterOrder1_NEON* f :
         {&driveLowPass_, &lowCut_, &highPass15_, &lowPass500_, &wahLowPass_, &voicingHighPass_, &lowPass7k_})
        f->Deinitialize();
    for (TK::Filter::FilterOrder2_NEON* f : {&wahPeak_, &dip7k_, &peak3k2_})
        f->Deinitialize();
    follower_.Deinitialize();
    for (TK::LinearInterpCurve* c : {&peakingFreq_, &peakingBandwidth_, &peakingGain_, &lowPassFreq_, &lowPassGain_})
        c->Deinitialize();
    envelope_ = {};
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    // The prototypes below list numerator then denominator, constant term before the s term, with
    // corners in rad/s: 94.24778 is 15 Hz and 3141.593 is 500 Hz.
    const double f = fs;
    // Drive low-pass: +100 dB with its corner at 8200 Hz.
    AC::Load(driveLowPass_, AC::Analog1{{5.152212e9, 0.0}, {51522.12, 1.0}}, f);
    // Low cut: -40 dB at low frequencies, corners at 13.2 Hz and 1320 Hz.
    AC::Load(lowCut_, AC::Analog1{{82.93805, 1.0}, {8293.805, 1.0}}, f);
    AC::Load(highPass15_, AC::Analog1{{0.0, 1.0}, {94.24778, 1.0}}, f);
    AC::Load(lowPass500_, AC::Analog1{{3141.593, 0.0}, {3141.593, 1.0}}, f);
    UpdateWahFilters();
    UpdateWahFiltersTweak();
    follower_.SetSampleRate(fs);
    follower_.AttackTime(10.0f);
    follower_.ReleaseTime(2000.0f);
    // The tables have just been rebuilt, so the two wah filters need fresh coefficients for the
    // position they already stand at.
    LoadSets(SetIndex(appliedPosition_));
}

void Module::SetMaxBufferSize(int n)
{
    // A negative size counts as 0. The buffer is allocated here so that Process can use it without
    // allocating, and its length is the limit that Process checks before it takes the auto path.
    life_.SetBlockLimit(n > 0 ? n : 0);
    envelope_ = std::vector<float>(static_cast<std::size_t>(life_.BlockLimit()), 0.0f);
}

void Module::UpdateWahFilters() noexcept
{
    if (!life_.Designable())
        return;
    const double fs = life_.SampleRate();
    for (int i = 0; i < kSets; ++i) {
        // The inverse of SetIndex: set 0 is the heel, set 40 is position 5.5 and set 80 is the
        // toe.
        const float b = kHeel + (kToe - kHeel) * static_cast<float>(i) / static_cast<float>(kSets - 1);
        const double w = 2.0 * kPi * peakingFreq_.Lookup(b) / fs;
        const double bw = peakingBandwidth_.Lookup(b);
        // Half of the dB gain, as a factor. It multiplies alpha in the numerator and divides it in
        // the denominator, so the two halves make up the full gain at the centre: 33 dB gives
        // about 6.68 here and 6.68 squared, about 44.7, at the peak.
        const double amp = std::sqrt(std::pow(10.0, peakingGain_.Lookup(b) / 20.0));
        // Turns the bandwidth in octaves into the biquad's alpha; the w / sin(w) term makes up for
        // the frequency warping of the digital filter.
        const double alpha = std::sin(w) * std::sinh(std::log(2.0) / 2.0 * bw * w / std::sin(w));
        const double norm = 1.0 + alpha / amp;
        WahCommon::BiquadSet& peak = peakingSets_[static_cast<std::size_t>(i)];
        peak.b[0] = static_cast<float>((1.0 + alpha * amp) / norm);
        peak.b[1] = static_cast<float>(-2.0 * std::cos(w) / norm);
        peak.b[2] = static_cast<float>((1.0 - alpha * amp) / norm);
        // The coefficients are divided by norm, so the leading denominator term is 1 and is not
        // stored. A peaking biquad has the same middle term above and below, hence the copy.
        peak.a[0] = peak.b[1];
        peak.a[1] = static_cast<float>((1.0 - alpha / amp) / norm);
        WahCommon::FirstOrderSet& low = lowPassSets_[static_cast<std::size_t>(i)];
        const float k = std::pow(10.0f, lowPassGain_.Lookup(b) / 20.0f);
        TK::Filter::MakeAnalogLowPass(
            low.b, low.a, k, TK::Utils::PreWarpFreq(lowPassFreq_.Lookup(b), life_.SampleRate()), life_.SampleRate());
    }
}

void Module::UpdateWahFiltersTweak() noexcept
{
    if (!life_.Designable())
        return;
    const double fs = life_.SampleRate();
    AC::Load(voicingHighPass_, AC::Analog1{{0.0, TK::Utils::dB2Linear(-14.0f)}, {408.407, 1.0}}, fs);
    // Unity gain far from the centre and a squared at it, so a below 1 makes a dip: 1 / 1.2161859
    // gives about -3.4 dB at 7 kHz, and 1.2808551 gives about +4.3 dB at 3.2 kHz. The centre is
    // pre-warped so that it lands on the wanted frequency once the filter is digital.
    auto peaking = [&](double hz, double a, double q) {
        const double w = 2.0 * kPi * TK::Utils::PreWarpFreq(static_cast<float>(hz), life_.SampleRate());
        return AC::Analog2{{1.0, a / (q * w), 1.0 / (w * w)}, {1.0, 1.0 / (a * q * w), 1.0 / (w * w)}};
    };
    AC::Load(dip7k_, peaking(7000.0, 1.0 / 1.2161859, 0.7), fs);
    AC::Load(peak3k2_, peaking(3200.0, 1.2808551, 2.6), fs);
    const double w7k = 2.0 * kPi * TK::Utils::PreWarpFreq(7000.0f, life_.SampleRate());
    AC::Load(lowPass7k_, AC::Analog1{{w7k, 0.0}, {w7k, 1.0}}, fs);
}

void Module::LoadSets(int index) noexcept
{
    const WahCommon::BiquadSet& peak = peakingSets_[static_cast<std::size_t>(index)];
    const WahCommon::FirstOrderSet& low = lowPassSets_[static_cast<std::size_t>(index)];
    AC::LoadZ(wahPeak_, peak.b, peak.a);
    AC::LoadZ(wahLowPass_, low.b, low.a);
}

// The envelope follower and both pedal positions keep their values as well, so the resonance does
// not jump.
void Module::Reset() noexcept
{
    // Everything but the 15 Hz high-pass.
    for (TK::Filter::FilterOrder1_NEON* f :
         {&driveLowPass_, &lowCut_, &lowPass500_, &wahLowPass_, &voicingHighPass_, &lowPass7k_})
        f->Reset();
    for (TK::Filter::FilterOrder2_NEON* f : {&wahPeak_, &dip7k_, &peak3k2_})
        f->Reset();
}

void Module::Wah(float position) noexcept
{
    // Just the target moves here; Process brings the filters to it. The value is stored unclamped,
    // and SetIndex limits it when a set is chosen.
    if (position != targetPosition_)
        targetPosition_ = position;
}

void Module::Volume(float x) noexcept
{
    if (x == volumeKnob_)
        return;
    volumeKnob_ = x;
    volumeGain_ = x * x * x;
}

void Module::DistOn(bool on) noexcept
{
    distortionOn_ = on;
    // The distortion filters do not run while the stage is off, so they still hold samples from
    // when it last ran. Clearing them keeps that old signal out of the output; the wah filters are
    // cleared along with them.
    if (on)
        Reset();
}

void Module::DriveAndClip(float* io, int n) noexcept
{
    // The lows are cut by 40 dB before the 100 dB drive, which leaves them 60 dB of gain and keeps
    // bass from swamping the clipper.
    lowCut_.Process(io, n);
    driveLowPass_.Process(io, n);
    AC::ScaleBlock(io, n, distortionGain_);
    AC::ClampBlock(io, n, kClipLow, kClipHigh);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    AC::ScaleBlock(in, out, n, inputGain_);
    if (distortionOn_) {
        DriveAndClip(out, n);
        lowPass500_.Process(out, n);
        highPass15_.Process(out, n);
        AC::ScaleBlock(out, n, volumeGain_);
    }

    // A block longer than the envelope buffer takes the pedal path below instead, so the follower
    // cannot write past the end.
    if (auto_ && n <= life_.BlockLimit()) {
        // The envelope of the block's first sample moves the pedal towards the heel.
        follower_.Process(out, envelope_.data(), n);
        // Maps envelopes from 0.05 to 0.5 onto 0 to 1. At 0.275 with the pedal at 10, a is 0.5 and
        // the position 10 + 0.5 * (1 - 10) = 5.5, set 40; from 0.5 upwards the heel set is used.
        // One set serves the whole block.
        const float a = std::clamp((envelope_[0] - 0.05f) * 2.2222223f, 0.0f, 1.0f);
        LoadSets(SetIndex(targetPosition_ + a * (1.0f - targetPosition_)));
        wahPeak_.Process(out, n);
        wahLowPass_.Process(out, n);
    } else {
        // During a glide the set is chosen again for each sample, so the filters run one sample at
        // a time at offset j. With no glide to make, the target's set covers the block in one
        // pass.
        const bool glided = WahCommon::GlidePedal(appliedPosition_, targetPosition_, n, [&](int j, float p) {
            LoadSets(SetIndex(p));
            wahPeak_.Process(out + j, out + j, 1);
            wahLowPass_.Process(out + j, out + j, 1);
        });
        if (!glided) {
            LoadSets(SetIndex(targetPosition_));
            wahPeak_.Process(out, n);
            wahLowPass_.Process(out, n);
        }
    }

    if (distortionOn_) {
        voicingHighPass_.Process(out, n);
        dip7k_.Process(out, n);
        peak3k2_.Process(out, n);
        lowPass7k_.Process(out, n);
    }
    // The gain is applied squared, so the -7.5 dB set in Initialize comes to -15 dB.
    AC::ScaleBlock(out, n, outputGain_ * outputGain_);
}

} // namespace Vorn::Dorvek::FX::TWMO::DunlopCW

TONEWELL_REGISTER_STOMP(28, Vorn::Dorvek::FX::TWMO::DunlopCW::Module)

/*
 * Turns the input into a one-sided square and a second square at a quarter of its frequency, both
 * scaled by the input's own level. Process cuts the block into pieces that fit the scratch
 * vectors, and ProcessChunk filters each piece in place, derives the switching signals and the
 * envelope from the filtered signal, then mixes and filters the result. The switching state lives
 * in members, so piece and block boundaries leave the squares unbroken. SetMaxBufferSize and
 * SetSampleRate must both run before audio, because the first sizes the vectors and the second
 * designs the filters.
 */
#include "Dorvek/FX/TWMO/MXRBlueBox/TWMO_MXRBlueBox_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::MXRBlueBox {

namespace AC = AmpCommon;

namespace {
constexpr float kTrigger = 0.22278f;
constexpr float kHigh = 9.0f; // the logic level of the trigger and toggle outputs
constexpr double kPi = 3.14159265358979323846;
} // namespace

const std::array<float, 721>& gcClip1Table()
{
    // Built on the first call and kept, so every caller shares one array. The 721 points over 0 to
    // 81 lie 0.1125 apart (81/720), and the knots crowd towards the low end, where the law bends
    // most. An envelope of 0 maps to 0.01703, not to silence.
    static const auto scTable = AC::MonotoneTable<721>(
        {{0, 0.01703}, {1, 0.02265}, {4, 0.0349}, {9, 0.04806}, {20, 0.06548}, {40, 0.0842}, {81, 0.10863}}, 0.0, 81.0);
    return scTable;
}

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    for (TK::Filter::FilterOrder1_NEON* f : {&highPass10_, &shelf_, &outputLowPass_, &levelHighPass_})
        f->Initialize();
    AmpCommon::InitializeAll(Sections());
    AC::InitializeFlatCurve(amplitude_, gcClip1Table(), 0.0f, 81.0f);
    follower_.AttackTime(10.0f);
    follower_.ReleaseTime(60.0f);
    follower_.GainAdjust(-10.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    for (TK::Filter::FilterOrder1_NEON* f : {&highPass10_, &shelf_, &outputLowPass_, &levelHighPass_})
        f->Deinitialize();
    AmpCommon::DeinitializeAll(Sections());
    amplitude_.Deinitialize();
    for (std::vector<float>* b : {&trigger_, &envelope_, &half_, &quarter_})
        *b = {};
    // With a limit of zero the loop in Process ends at once, so the vectors just emptied are not
    // indexed.
    life_.SetBlockLimit(0);
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    const double w = 2.0 * kPi * 1000.0;
    AC::Load(highPass10_, AC::Analog1{{0.0, 1.0}, {62.83185, 1.0}}, fs);
    // Second order, critically damped, 40 dB of gain.
    AC::Load(lowPass1k_, AC::Analog2{{100.0 * w * w, 0.0, 0.0}, {w * w, 2.0 * w, 1.0}}, fs);
    // +3 dB below about 130 Hz rising to +18 dB above about 745 Hz.
    const double shelfGain = TK::Utils::dB2Linear(18.0f);
    // The shelf gain multiplies both numerator terms: 7.94 · 832.4 / 4680.9 is about 1.41 (+3 dB)
    // at low frequencies, and 7.94 (+18 dB) remains at high ones.
    AC::Load(shelf_, AC::Analog1{{shelfGain * 832.39557, shelfGain}, {4680.9043, 1.0}}, fs);
    UpdateLevelHighPass();
    const double wOut = 2.0 * kPi * TK::Utils::PreWarpFreq(1500.0f, fs);
    AC::Load(outputLowPass_, AC::Analog1{{1.41 * wOut, 0.0}, {wOut, 1.0}}, fs);
    follower_.SetSampleRate(fs);
}

void Module::SetMaxBufferSize(int n)
{
    // A negative size becomes zero. The four vectors are sized from the same limit that Process
    // uses for its pieces, so the two must change together.
    life_.SetBlockLimit(n > 0 ? n : 0);
    for (std::vector<float>* b : {&trigger_, &envelope_, &half_, &quarter_})
        *b = std::vector<float>(static_cast<std::size_t>(life_.BlockLimit()), 0.0f);
}

void Module::Reset() noexcept
{
    highPass10_.Reset();
    AmpCommon::ResetAll(Sections());
    shelf_.Reset();
    levelHighPass_.Reset();
}

void Module::Level(float x) noexcept
{
    if (x == levelKnob_)
        return;
    levelKnob_ = x;
    levelCubed_ = x * x * x;
    UpdateLevelHighPass();
}

void Module::Blend(float x) noexcept
{
    if (x == blendKnob_)
        return;
    blendKnob_ = x;
    // Gives 0.3 at 0, 0.65 at 0.5 and 1 at 1, so the square at the played pitch stays in the mix
    // over the whole 0 to 1 range.
    blendGain_ = 0.3f + 0.7f * x;
}

void Module::UpdateLevelHighPass() noexcept
{
    // Before a valid rate is known only the knob value is kept. SetSampleRate calls this again, so
    // a level set early still takes effect.
    if (!(life_.SampleRate() > 0.0f))
        return;
    // The level knob is the gain of this high-pass: 2.5 · level³ / 3 at high frequencies, so about
    // 0.10 at 0.5 and 0.83 at 1. The corner stays at 1000/3 rad/s, about 53 Hz.
    AC::Load(levelHighPass_, AC::Analog1{{0.0, 2.5 * levelCubed_}, {1000.0, 3.0}}, life_.SampleRate());
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // The test on the limit also keeps the loop from running forever with a step of zero; in that
    // case out is not written.
    for (int start = 0; start < n && life_.BlockLimit() > 0; start += life_.BlockLimit())
        ProcessChunk(in + start, out + start, std::min(life_.BlockLimit(), n - start));
}

void Module::ProcessChunk(const float* in, float* out, int n) noexcept
{
    AC::ScaleBlock(in, out, n, inputGain_);
    highPass10_.Process(out, n);
    lowPass1k_.Process(out, n);
    shelf_.Process(out, n);

    // Schmitt trigger, then two toggles that flip on each rising edge of the stage before.
    float s = s_, prev = previousInput_, h = h_, q = q_;
    for (int i = 0; i < n; ++i) {
        const float x = out[i];
        const float lastS = s, lastH = h;
        // Between the two thresholds s keeps its value, so ripple smaller than the gap cannot
        // switch it twice.
        if (x > kTrigger && prev < kTrigger)
            s = kHigh;
        else if (x < -kTrigger && prev > -kTrigger)
            s = 0.0f;
        prev = x;
        // Both toggles can flip within one sample, so their edges line up with the trigger's. From
        // all zeros, four input cycles give h = 9, 0, 9, 0 and q = 9, 9, 0, 0, a full period of q.
        if (s > lastS)
            h = kHigh - h;
        if (h > lastH)
            q = kHigh - q;
        trigger_[static_cast<std::size_t>(i)] = s;
        half_[static_cast<std::size_t>(i)] = h;
        quarter_[static_cast<std::size_t>(i)] = q;
    }
    s_ = s;
    previousInput_ = prev;
    h_ = h;
    q_ = q;

    float* envelope = envelope_.data();
    // The envelope has to be taken here, while out still holds the filtered input; the mixing loop
    // below overwrites it.
    follower_.Process(out, envelope, n);
    AC::ShapeBlock(amplitude_, envelope, n);
    // a² + b² = 1: a = 0.65 gives b of about 0.76, and a = 1 gives b = 0. The max keeps the root
    // real if a exceeds 1.
    const float a = blendGain_, b = std::sqrt(std::max(0.0f, 1.0f - a * a));
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        out[i] = a * trigger_[k] * envelope[i] + b * quarter_[k] * envelope[i];
    }
    // The squares swing between 0 and 9 and so carry a constant offset, which this filter's zero
    // at DC removes.
    levelHighPass_.Process(out, n);
    outputLowPass_.Process(out, n);
    AC::ScaleBlock(out, n, outputGain_);
}

} // namespace Vorn::Dorvek::FX::TWMO::MXRBlueBox

TONEWELL_REGISTER_STOMP(29, Vorn::Dorvek::FX::TWMO::MXRBlueBox::Module)

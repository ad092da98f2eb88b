/*
 * Filters the input with a fixed high-pass and then a resonance chosen by pedal position from
 * precomputed sets. SetSampleRate digitises all sets from the three measured tables, so Process
 * only has to pick and load them. In manual mode a pedal move glides through the sets sample by
 * sample; in auto mode the envelope is added to the pedal position and one set serves the whole
 * block.
 */
#include "Dorvek/FX/TWX/VoxWah/TWX_VoxWah_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWX::VoxWah {

namespace AC = TWMO::AmpCommon;

namespace {
constexpr double kLastIndex = kSets - 1;
constexpr double kPi = 3.14159265358979323846;
// Level window of the auto mode: -44.5 dB opens nothing, -19.5 dB opens fully.
constexpr float kAutoLower = 0.00595662f;
// One over the window's width: 1 / (0.10592 - 0.00596), where 0.10592 is -19.5 dB.
constexpr float kAutoScale = 10.00313f;
constexpr int kEnvelopeChunk = 64;
} // namespace

// Measured rows; the points between them follow them monotonically.
const std::array<float, kSets>& gcFnTable()
{
    // Built on the first call and kept for all later ones; PrepareLPFCoeffs makes that call, not
    // Process.
    static const auto scTable = AC::MonotoneTable<kSets>(
        {{0, 433.37}, {32, 495.29}, {64, 596.34}, {96, 813.15}, {112, 1089.26}, {126, 2028.18}, {127, 2237.7}}, 0.0,
        kLastIndex);
    return scTable;
}

const std::array<float, kSets>& gcQTable()
{
    static const auto scTable = AC::MonotoneTable<kSets>(
        {{0, 14.972}, {32, 12.751}, {64, 10.323}, {96, 7.385}, {112, 5.446}, {126, 2.893}, {127, 2.62}}, 0.0,
        kLastIndex);
    return scTable;
}

// Gain in dB that offsets the level change of the moving resonance. Without it the section's DC
// gain would fall from about +27.7 dB at the heel to -0.8 dB at the toe; with it the ends lie at
// about -5.2 and -4.6 dB.
const std::array<float, kSets>& gcGainAdjustTable()
{
    static const auto scTable = AC::MonotoneTable<kSets>(
        {{0, -32.955}, {32, -30.459}, {64, -27.069}, {96, -21.525}, {112, -16.371}, {126, -5.507}, {127, -3.794}}, 0.0,
        kLastIndex);
    return scTable;
}

int Module::SetIndex(float position) noexcept
{
    if (!(position > 0.0f)) // NaN: heel
        return 0;
    // Catches the toe and anything beyond it before the cast. Auto mode relies on this, since
    // pedal plus envelope can exceed 1.
    if (position >= 1.0f)
        return kSets - 1;
    return static_cast<int>(static_cast<float>(kSets - 1) * position);
}

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    follower_.Initialize();
    resonance_.Initialize();
    highPass_.Initialize();
    life_.Initialized();
}

void Module::Deinitialize()
{
    follower_.Deinitialize();
    resonance_.Deinitialize();
    highPass_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    follower_.SetSampleRate(fs);
    follower_.AttackTime(200.0f);
    follower_.ReleaseTime(200.0f);
    // The sets must be computed before LoadSet reads one, and they take their rate from life_,
    // which is why that is set first.
    PrepareLPFCoeffs();
    // First-order high-pass s / (s + 1457.699), with its corner at about 232 Hz.
    AC::Load(highPass_, AC::Analog1{{0.0, 1.0}, {1457.699, 1.0}}, fs);
    LoadSet(SetIndex(targetPosition_));
}

void Module::PrepareLPFCoeffs() noexcept
{
    const auto& fn = gcFnTable();
    const auto& q = gcQTable();
    const auto& gain = gcGainAdjustTable();
    for (int i = 0; i < kSets; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double w = 2.0 * kPi * fn[k];
        const double g = std::pow(10.0, gain[k] / 20.0);
        // Fixed zeros near 456 Hz and 10 kHz, the resonance moving with the pedal.
        AC::Digitise(AC::Analog2{{g * 180511550.0, g * 65903.4, g}, {w * w, w / q[k], 1.0}}, life_.SampleRate(),
                     sets_[k].b, sets_[k].a);
    }
}

void Module::LoadSet(int index) noexcept
{
    const auto& s = sets_[static_cast<std::size_t>(index)];
    AC::LoadZ(resonance_, s.b, s.a);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    if (auto_) {
        // The envelope at the end of the block opens the pedal from where it stands.
        float scratch[kEnvelopeChunk];
        float e = follower_.Envelope();
        for (int start = 0; start < n; start += kEnvelopeChunk) {
            const int m = std::min(kEnvelopeChunk, n - start);
            // The follower runs before the filters, so it hears the unfiltered input even when out
            // is the same buffer as in.
            follower_.Process(in + start, scratch, m);
            e = scratch[m - 1];
        }
        // An envelope of 0.05 gives (0.05 - 0.00596) · 10.003, about 0.44, which is added to the
        // pedal position.
        const float a = std::clamp((e - kAutoLower) * kAutoScale, 0.0f, 1.0f);
        LoadSet(SetIndex(targetPosition_ + a));
        highPass_.Process(in, out, n);
        resonance_.Process(out, n);
        return;
    }
    highPass_.Process(in, out, n);
    // Moving from 0.2 to 0.6 over 4 samples visits 0.2, 0.3, 0.4 and 0.5. The high-pass has
    // already filled out, so the resonance works on it in place.
    const bool glided = TWMO::WahCommon::GlidePedal(appliedPosition_, targetPosition_, n, [&](int j, float p) {
        LoadSet(SetIndex(p));
        resonance_.Process(out + j, out + j, 1);
    });
    if (!glided) {
        // Needed even though the pedal stands still: a glide ends one step short of its target,
        // and auto mode may have left another set loaded.
        LoadSet(SetIndex(targetPosition_));
        resonance_.Process(out, n);
    }
}

} // namespace Vorn::Dorvek::FX::TWX::VoxWah

TONEWELL_REGISTER_STOMP(39, Vorn::Dorvek::FX::TWX::VoxWah::Module)

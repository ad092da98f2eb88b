/*
 * Follows the input's envelope, scales it by the trigger gain and uses the resulting level to pick
 * a precomputed shelf, and in Full mode a gain as well. Initialize builds the gain curve, which
 * does not depend on the sample rate; SetSampleRate fills the three shelf banks and must run
 * before Process indexes them. The modes share one follower and one shelf filter, so their state
 * carries over a mode change. The shelf position is published after each processed block for
 * GateLed.
 */
#include "Dorvek/FX/TWX/MXRSmartGate/MXRSmartGate.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vorn::Dorvek::FX::TWX::MXRSmartGate {

namespace {

using TK::Utils;

// Input level in dB → output in dB.
constexpr float kFullGRMapDB[][2] = {{-25, -30}, {-20, -30}, {-14, -30}, {-9, -28}, {-6, -25}, {-5, -22},
                                     {-4, -18},  {-3, -14},  {-2, -9},   {-1, -3},  {0, 0}};
// In Full mode this boost works against the gain reduction. At a level of -6 dB the gain is -25 dB
// and the shelf +21 dB, so the lows drop by 25 dB but the top treble by only about 4 dB.
constexpr float kFullShelfMapDB[][2] = {{-25, 0}, {-20, 7}, {-14, 6},    {-9.5f, 16}, {-8, 21}, {-6, 21},
                                        {-5, 20}, {-4, 18}, {-3, 13.5f}, {-2, 8.5f},  {-1, 2},  {0, 0}};
constexpr float kMidHissShelfMapDB[][2] = {{-11, -22}, {-8, -20}, {-6, -19}, {-4, -18},
                                           {-3, -17},  {-2, -15}, {-1, -7},  {0, 0}};

template <unsigned N>
void InitDbMap(TK::LinearInterpCurveNotUniform& map, const float (&points)[N][2])
{
    map.Initialize(points, N, 0.0f, 0.0f);
}

// These constants are initialised from top to bottom, so each floor must stay above the scale that
// uses it. The floor is the level of table point 0, and the scale stretches floor..1 to 0..1.
const float kFullFloor = Utils::dB2Linear(-25.0f);
const float kFullScale = 1.0f / (1.0f - kFullFloor);
const float kMidHissFloor = Utils::dB2Linear(-11.0f);
const float kMidHissScale = 1.0f / (1.0f - kMidHissFloor);
// The factors add up in dB: 1 + 42 - 27 = 16 dB here, about 6.3 times, and 21.5 dB for Mid and
// Hiss.
const float kFullSensitivity = Utils::dB2Linear(1.0f) * Utils::dB2Linear(42.0f) * Utils::dB2Linear(-27.0f);
const float kMidHissSensitivity = Utils::dB2Linear(1.0f) * Utils::dB2Linear(47.5f) * Utils::dB2Linear(-27.0f);

// Level (linear, from floor to 1) of table point i.
float PointLevel(float floor, int i) { return floor + (1.0f - floor) * static_cast<float>(i) / (Module::kSets - 1); }

void FillShelves(std::vector<std::array<float, 5>>& sets, const TK::LinearInterpCurveNotUniform& gainMapDb, float floor,
                 float hz, float slope, float fs)
{
    sets.resize(Module::kSets);
    for (int i = 0; i < Module::kSets; ++i) {
        float b[3], a[2];
        // The sets are evenly spaced in linear level while the map is in dB, hence the conversion.
        // Set 166 of the Full bank lies halfway, at 0.528 or about -5.5 dB.
        const float dB = gainMapDb.Lookup(Utils::Linear2dB(PointLevel(floor, i)));
        TK::Filter::MakeRBJHighShelving(b, a, 1.0f, dB, hz, slope, fs);
        sets[static_cast<size_t>(i)] = {b[0], b[1], b[2], a[0], a[1]};
    }
}

} // namespace

void Module::Initialize()
{
    follower_.Initialize();
    follower_.AttackTime(7.0f);
    follower_.ReleaseTime(200.0f);
    InitGRFull();
    life_.Initialized();
}

void Module::Deinitialize()
{
    follower_.Deinitialize();
    gainReduction_.Deinitialize();
    // The banks are empty from here on, so SetSampleRate has to run again before the next Process.
    fullShelf_ = {};
    midShelf_ = {};
    hissShelf_ = {};
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    follower_.SetSampleRate(life_.SampleRate());
    InitMapFull();
    InitMapMidHiss();
}

void Module::Reset() noexcept
{
    follower_.Reset();
    shelf_.Reset();
}

// Knob 0 gives +30 dB and knob 1 gives 0 dB. With the 16 dB of Full mode, the level reaches 1 at
// an envelope of -46 dB or -16 dB respectively. A negative x would make pow return NaN.
void Module::TriggerLevel(float x) noexcept { triggerGain_ = Utils::dB2Linear(30.0f - 30.0f * std::pow(x, 1.1681f)); }

void Module::InitGRFull()
{
    TK::LinearInterpCurveNotUniform map;
    InitDbMap(map, kFullGRMapDB);
    float y[kSets];
    // Resamples the dB map into an even, linear table, so that the lookup made for every sample in
    // Full mode needs no logarithm.
    for (int i = 0; i < kSets; ++i)
        y[i] = Utils::dB2Linear(map.Lookup(Utils::Linear2dB(PointLevel(kFullFloor, i))));
    gainReduction_.Deinitialize();
    gainReduction_.Initialize(y, kSets, kFullFloor, 1.0f, 0.0f, 0.0f);
}

void Module::InitMapFull()
{
    TK::LinearInterpCurveNotUniform map;
    InitDbMap(map, kFullShelfMapDB);
    FillShelves(fullShelf_, map, kFullFloor, 1500.0f, 0.5f, life_.SampleRate());
}

void Module::InitMapMidHiss()
{
    TK::LinearInterpCurveNotUniform map;
    InitDbMap(map, kMidHissShelfMapDB);
    FillShelves(midShelf_, map, kMidHissFloor, 1500.0f, 0.4f, life_.SampleRate());
    FillShelves(hissShelf_, map, kMidHissFloor, 3000.0f, 0.4f, life_.SampleRate());
}

template <bool kFull>
void Module::ProcessMode(const float* in, float* out, int n, const std::vector<CoefficientSet>& sets, float floor,
                         float scale, float sensitivity) noexcept
{
    const float drive = sensitivity * triggerGain_;
    float level = 0.0f;
    float position = shelfPosition_.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i) {
        const float x = in[i];
        float e; // envelope times the follower's gain adjust
        follower_.Process(&x, &e, 1);
        // Counted from the start of the block, so sample 0 always sets both level and shelf before
        // they are used.
        const bool controlSample = (i & 3) == 0;
        float g = 1.0f;
        if (kFull) {
            level = drive * e;
            g = gainReduction_.Lookup(level);
        } else if (controlSample) {
            level = drive * e;
        }
        if (controlSample) {
            // With the Full floor of 0.0562, a level of 0.5 gives (0.5 - 0.0562) · 1.0596 = 0.470,
            // and 0.470 · 332 is cut to set 156. The clamp keeps the index within 0 to 332.
            position = std::clamp((level - floor) * scale, 0.0f, 1.0f);
            const CoefficientSet& set = sets[static_cast<size_t>(position * (kSets - 1))];
            shelf_.SetCoeffsZ(set[0], set[1], set[2], set[3], set[4]);
        }
        float y;
        shelf_.Process(&x, &y, 1);
        out[i] = kFull ? g * y : y;
    }
    shelfPosition_.store(position, std::memory_order_relaxed);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    switch (mode_) {
    case Full: ProcessMode<true>(in, out, n, fullShelf_, kFullFloor, kFullScale, kFullSensitivity); break;
    case Mid: ProcessMode<false>(in, out, n, midShelf_, kMidHissFloor, kMidHissScale, kMidHissSensitivity); break;
    case Hiss: ProcessMode<false>(in, out, n, hissShelf_, kMidHissFloor, kMidHissScale, kMidHissSensitivity); break;
    // A negative n would turn into a huge size, so it counts as 0.
    default: std::memset(out, 0, sizeof(float) * static_cast<size_t>(std::max(n, 0))); break;
    }
}

} // namespace Vorn::Dorvek::FX::TWX::MXRSmartGate

TONEWELL_REGISTER_STOMP(27, Vorn::Dorvek::FX::TWX::MXRSmartGate::Module)

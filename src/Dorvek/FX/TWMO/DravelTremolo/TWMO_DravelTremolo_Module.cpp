/*
 * Scales the signal by a gain read from a table, mixed with the dry signal by depth. An integer
 * counter times the increment (speed over sample rate) gives the position in the period, which
 * Process maps to the table's phase of -1 to 1. Speed and SetSampleRate both refresh the
 * increment, and the counter is the only signal state carried between blocks.
 */
#include "Dorvek/FX/TWMO/DravelTremolo/TWMO_DravelTremolo_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::DravelTremolo {

namespace AC = AmpCommon;

const std::array<float, Module::kTablePoints>& Module::GainShape()
{
    // Anchors by table entry: a steep fall from 1 to the 0.06 floor by entry 20, held to
    // entry 30, a rise to just below 1 by entry 64 and a slow creep to 0.99997.
    constexpr int n = kTablePoints;
    auto at = [](int entry) { return AC::GridX(entry, n, -1.0, 1.0); };
    // Built once on the first call and shared by all instances. Entry e sits at phase -1 + 2e/127,
    // so the floor at entry 20 comes about 16 % into the period.
    static const std::array<float, kTablePoints> scTable = AC::MonotoneTable<kTablePoints>({{at(0), 1.0},
                                                                                            {at(1), 0.98222},
                                                                                            {at(2), 0.83936},
                                                                                            {at(4), 0.42067},
                                                                                            {at(8), 0.13618},
                                                                                            {at(16), 0.06298},
                                                                                            {at(20), 0.06035},
                                                                                            {at(26), 0.05996},
                                                                                            {at(30), 0.0608},
                                                                                            {at(40), 0.17178},
                                                                                            {at(48), 0.51492},
                                                                                            {at(56), 0.91094},
                                                                                            {at(64), 0.99641},
                                                                                            {at(96), 0.99933},
                                                                                            {at(127), 0.99997}},
                                                                                           -1.0, 1.0);
    return scTable;
}

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    const auto& table = GainShape();
    lfo_.Deinitialize();
    lfo_.Initialize(table.data(), kTablePoints, -1.0f, 1.0f, 0.0f, 0.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    lfo_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    UpdateIncrement();
}

// An increment of 0 stands for a missing rate: Process then stays at phase -1, where the gain is
// 1, and passes the signal unchanged.
void Module::UpdateIncrement() noexcept { increment_ = life_.SampleRate() > 0.0f ? speed_ / life_.SampleRate() : 0.0f; }

void Module::Depth(float x)
{
    depth_ = x;
    // Back to the start of the period, where the gain is 1, so turning depth up again begins
    // without a drop.
    if (x == 0.0f)
        counter_ = 0;
}

void Module::Speed(float x)
{
    speed_ = kMinSpeedHz + kSpeedRangeHz * x;
    UpdateIncrement();
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    if (depth_ <= 0.0f) {
        if (in != out)
            std::copy(in, in + n, out);
        return;
    }
    const float dry = 1.0f - depth_;
    for (int i = 0; i < n; ++i) {
        // Multiplied out from the counter instead of summed, so rounding does not build up. At 7.3
        // Hz and 48 kHz, x passes 1 at count 6576. A jump in speed can also push x past 1, which
        // starts a new period.
        const float x = increment_ * static_cast<float>(counter_);
        float phase;
        if (x >= 1.0f) {
            counter_ = 0;
            phase = -1.0f;
        } else {
            phase = 2.0f * x - 1.0f;
            if (increment_ > 0.0f) // without a sample rate the phase stays put
                ++counter_;
        }
        const float g = lfo_.Lookup(phase);
        // Depth 1 falls to the floor of 0.06, depth 0.5 only to 0.5 · 0.06 + 0.5 = 0.53.
        out[i] = depth_ * g * in[i] + dry * in[i];
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::DravelTremolo

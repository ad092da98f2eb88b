// A gain or volume knob swept down to 0 while a note plays leaves the amp silent: nothing
// new comes through, and what the filters still hold dies away instead of ringing on.

#include "Dorvek/FX/TWMO/AmpegSVTClassic/TWMO_AmpegSVTClassic_Module.h"
#include "Dorvek/FX/TWMO/Dravel65MorvaleReverb/TWMO_Dravel65MorvaleReverb_Module.h"
#include "Dorvek/FX/TWMO/DravelLowmark59/TWMO_DravelLowmark59_Module.h"
#include "Dorvek/FX/TWMO/DravelPavrine/TWMO_DravelPavrine_Amp.h"
#include "Dorvek/FX/TWMO/DravelVantorel/TWMO_DravelVantorel_Module.h"
#include "Dorvek/FX/TWMO/DravelWrenLark/TWMO_DravelWrenLark_Module.h"
#include "Dorvek/FX/TWMO/MarshallJCM2555/TWMO_MarshallJCM2555_Module.h"
#include "Dorvek/FX/TWMO/MesaTriple/TWMO_MesaTriple_Module.h"
#include "Dorvek/FX/TWMO/OstrelReverb/TWMO_OstrelReverb_Module.h"
#include "Dorvek/FX/TWMO/VoxAC30/TWMO_VoxAC30_Module.h"

#include "Support/Measure.h"
#include "Support/RunningModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

namespace {
constexpr int kBlock = 128;
// The knob moves once per block, so the sweep spans 32 * 128 = 4096 samples in steps of 0.6 / 32 =
// 0.01875.
constexpr int kSweepBlocks = 32;

// Plays a note, turns the knob from 0.6 to 0 over 32 blocks while it plays, then keeps
// playing for a second with the knob at 0; returns that last second.
template <class T>
std::vector<float> SweepDown(void (*set)(T&, float))
{
    RunningModel<T> amp;
    set(*amp, 0.6f);
    // Two seconds cover the whole run: 40 + 32 blocks use 9216 samples and the last second ends at
    // 53216 of 88200, so no copy reads past the end.
    const auto note = Sine(220.0, 0.5, 44100 * 2);
    std::vector<float> block(kBlock);
    std::size_t at = 0;
    // Runs the next 128 samples of the note through the model; the position carries on, so the
    // sine stays continuous from block to block.
    auto play = [&] {
        std::copy_n(note.begin() + static_cast<long>(at), kBlock, block.begin());
        at += kBlock;
        amp.Process(block.data(), kBlock);
    };
    // 5120 samples at 0.6 come first, so the filters hold signal when the knob starts to move.
    for (int k = 0; k < 40; ++k)
        play();
    // Counts from 31 to 0: the first step sets 0.58125 and the last exactly 0.
    for (int k = kSweepBlocks - 1; k >= 0; --k) {
        set(*amp, 0.6f * static_cast<float>(k) / kSweepBlocks);
        play();
    }
    std::vector<float> after(note.begin() + static_cast<long>(at), note.begin() + static_cast<long>(at) + 44100);
    return amp.Render(after, kBlock);
}

// Hides the model type behind a plain callable, so one table can hold sweeps of different classes.
struct Case {
    std::string name;
    std::function<std::vector<float>()> sweep;
};
} // namespace

TEST(GainToZero, SilentAfterSweepingTheKnobDownMidNote)
{
    const Case cases[] = {
        {"id 1 volume", [] { return SweepDown<OstrelReverb::Module>([](auto& m, float x) { m.Volume(x); }); }},
        {"id 2 volume", [] { return SweepDown<VoxAC30::Module>([](auto& m, float x) { m.Volume(x); }); }},
        {"id 4 gain", [] { return SweepDown<AmpegSVTClassic::Module>([](auto& m, float x) { m.Gain(x); }); }},
        {"id 5 gain", [] { return SweepDown<MesaTriple::Module>([](auto& m, float x) { m.Gain(x); }); }},
        {"id 7 gain 1", [] { return SweepDown<DravelVantorel::Module>([](auto& m, float x) { m.Gain1(x); }); }},
        {"id 8 volume", [] { return SweepDown<DravelWrenLark::Module>([](auto& m, float x) { m.Volume(x); }); }},
        {"id 9 volume", [] { return SweepDown<DravelLowmark59::Module>([](auto& m, float x) { m.Volume(x); }); }},
        {"id 10 volume",
         [] { return SweepDown<Dravel65MorvaleReverb::Module>([](auto& m, float x) { m.Volume(x); }); }},
        {"id 12 gain", [] { return SweepDown<MarshallJCM2555::Module>([](auto& m, float x) { m.Gain(x); }); }},
        {"id 15 gain", [] { return SweepDown<DravelPavrine::Amp>([](auto& m, float x) { m.Gain(x); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = c.sweep();
        // The first 22050 samples are left for the tail to die away; the note still plays through
        // the rest, so the peak check also catches input getting past the knob.
        const std::span<const float> late = std::span<const float>(out).subspan(22050);
        EXPECT_LT(Peak(late), 1e-6);
        // A filter pole left at z = -1 flips sign at each sample, which is 22050 Hz at 44.1 kHz.
        EXPECT_LT(AmplitudeAt(late, 22050.0), 1e-9);
    }
}

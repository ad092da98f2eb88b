// The recorder's master effects, one row per kind: the cost of a 128-frame stereo block
// at 44.1 kHz with every block switched on, mean and worst block. Every input channel
// (dry mix and send buses) carries the same guitar-like signal.

#include "ModelBench.h"

#include "Dorvek/FX/TWMO/OctoTrack/TWMO_OctoMasterFx_Module.h"
#include "Dorvek/FX/TWMO/QuattroTrack/TWMO_QuattroMasterFx_Module.h"

#include <cstddef>
#include <vector>

namespace {

namespace TWMO = Vorn::Dorvek::FX::TWMO;

template <class Master, int Inputs>
void RunMaster(benchmark::State& state, Master& master)
{
    master.SetMaxBufferSize(FxBench::kBlockFrames);
    master.SetSampleRate(FxBench::kSampleRate);
    std::vector<float> left(FxBench::kBlockFrames), right(FxBench::kBlockFrames);
    FxBench::RunBlocks(state, [&](float* block, int n) {
        const float* in[std::size_t{Inputs}];
        for (const float*& channel : in)
            channel = block;
        float* out[2] = {left.data(), right.data()};
        master.Process(in, out, n);
    });
}

void QuattroMasterFxBlock(benchmark::State& state)
{
    TWMO::QuattroMasterFx::Module master;
    master.Initialize();
    master.ReverbOn(true);
    master.ReverbOut(-6.0f);
    master.ReverbDecay(3.0f);
    master.MasterEqOn(true);
    master.MasterEqLow(3.0f);
    master.MasterEqMid(-2.0f);
    master.MasterEqHi(4.0f);
    master.CompressorOn(true);
    master.CompressorComp(6.0f);
    RunMaster<TWMO::QuattroMasterFx::Module, 4>(state, master);
}

// Both sends run the effect kind given; the master EQ's three bands and the compressor are on.
void OctoMasterFxBlock(benchmark::State& state, TWMO::OctoTrack::Send::EffectID effect)
{
    TWMO::OctoMasterFx::Module master;
    master.Initialize();
    for (TWMO::OctoTrack::Send* send : {&master.A, &master.B}) {
        send->Effect(effect);
        send->Mix(0.5f);
        send->Active(true);
    }
    for (unsigned i = 0; i < TWMO::OctoMasterFx::Module::kEqBands; ++i) {
        TWMO::ParametricEq::Stereo* band = nullptr;
        master.GetMasterEq().GetBand(i, band);
        band->F(200.0f * static_cast<float>(1 + 4 * i));
        band->Gain(3.0f);
    }
    master.MasterEqActive(true);
    master.GetMasterCompressor().Threshold(-12.0f);
    master.GetMasterCompressor().Compression(0.75f);
    master.MasterCompressorActive(true);
    RunMaster<TWMO::OctoMasterFx::Module, 6>(state, master);
}

BENCHMARK(QuattroMasterFxBlock)->UseManualTime();
BENCHMARK_CAPTURE(OctoMasterFxBlock, reverb, TWMO::OctoTrack::Send::kHall)->UseManualTime();
BENCHMARK_CAPTURE(OctoMasterFxBlock, chorus, TWMO::OctoTrack::Send::kSine)->UseManualTime();
BENCHMARK_CAPTURE(OctoMasterFxBlock, delay, TWMO::OctoTrack::Send::kTriplet)->UseManualTime();

} // namespace

#pragma once
// What the effects benchmarks share: timing a prepared model block by block (mean
// and worst block, the worst being what a player hears) and registering benchmarks that
// list the model factory's tables.

#include "Dorvek/FX/TWMO/Engine/DorvekWrapper.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace FxBench {

constexpr int kBlockFrames = 128;
constexpr float kSampleRate = 44100.0f;

// Times one Process call of kBlockFrames per iteration over a looped guitar-like signal,
// through the wrapper as the render thread calls it, with the block timer's counters
// (Support/BlockTimer.h; the deadline is the 2.90 ms a 128-frame block lasts at 44.1 kHz).
// The benchmark's time is the mean block: register with UseManualTime, so the time
// excludes refilling the block.
void RunBlocks(benchmark::State& state, Vorn::Dorvek::FX::TWMO::Engine::DorvekWrapper& model);

// The same timing for any block processor: each call gets the next kBlockFrames of the
// signal in `block` (which it may change) and is timed alone.
using BlockProcess = std::function<void(float* block, int n)>;
void RunBlocks(benchmark::State& state, const BlockProcess& process);

// The factory's tables are filled by static initialisers of the effects library, whose
// order against this program's is unknown; benchmarks that list the registered models are
// therefore registered from main, after static initialisation, through this hook.
using Registration = void (*)();
bool DeferRegistration(Registration registration) noexcept;
void RunDeferredRegistrations();

} // namespace FxBench

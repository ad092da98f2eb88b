/*
 * Holds the amp and effects chain to two real-time rules: processing a block must not allocate,
 * and models may be swapped while another thread renders. The first test walks the registered amps
 * and stomps through one chain, counting allocations only around Process, since selecting a model
 * may allocate. The second runs Process on its own thread while the main thread selects models and
 * moves the block limit under the engine's spin lock.
 */
#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"
#include "Dorvek/FX/TWMO/Engine/EngineProbes.h"
#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace Vorn::Dorvek::FX::TWMO::Engine;

namespace {

// Processes a few blocks of a guitar-like signal and counts the allocations they made.
std::size_t AllocationsOfProcess(Module& engine)
{
    auto signal = TestSupport::Sine(110.0, 0.4, 128 * 8);
    std::vector<float> out(128);
    // Constructed after both buffers, so their own allocations are not counted.
    TestSupport::AllocationCounter count;
    for (int block = 0; block < 8; ++block)
        engine.Process(signal.data() + block * 128, out.data(), 128);
    return count.Allocations();
}

} // namespace

TEST(EngineRealTime, ProcessAllocatesNothingWithAnyModelInAnySection)
{
    Module engine;
    engine.SetSampleRate(44100.0f);
    engine.SetMaxBufferSize(128);
    engine.DetectedDevice(DeviceModels::kUnknownDevice);
    EXPECT_EQ(AllocationsOfProcess(engine), 0u) << "default chain";

    for (int id : ModelFactory::RegisteredAmpIds()) {
        engine.SelectAmp(static_cast<Amps>(id));
        EXPECT_EQ(AllocationsOfProcess(engine), 0u) << "amp " << id;
    }
    for (int id : ModelFactory::RegisteredStompIds()) {
        // The same stomp fills all the stomp sections before one measurement, so its instances run
        // together.
        for (int section = kSectionStomp1; section <= kSectionStomp4; ++section)
            engine.SelectStomp(static_cast<Sections>(section), static_cast<Stomps>(id));
        EXPECT_EQ(AllocationsOfProcess(engine), 0u) << "stomp " << id;
    }

    auto* cabinet = EngineTesting::ModelIn<Cabinet::Module>(engine, kSectionCabinet);
    cabinet->Model(static_cast<Cabinet::Models>(22));
    EXPECT_EQ(AllocationsOfProcess(engine), 0u) << "512-tap cabinet";
    cabinet->Quality(false);
    cabinet->Model(static_cast<Cabinet::Models>(4));
    EXPECT_EQ(AllocationsOfProcess(engine), 0u) << "low-quality cabinet";
}

TEST(EngineRealTime, ModelsReplacedAndResizedUnderTheSpinLockWhileTheChainRuns)
{
    // The render thread runs blocks of the largest size; the main thread replaces models
    // and changes the block limit under the spin lock, as callers must: the render thread
    // never sees a half-built or freed model.
    auto probe = EngineTesting::ScopedProbe::Stomp(kStompDelay, &MakeModelInstance<EngineTesting::ProbeModel>);
    // Declared after the probe, so the engine is destroyed first and the real maker is restored
    // last.
    Module engine;
    engine.SetSampleRate(44100.0f);
    engine.SetMaxBufferSize(512);
    std::atomic<bool> done{false};
    std::atomic<long> blocks{0};
    std::thread render([&] {
        auto signal = TestSupport::WhiteNoise(0.5, 512);
        std::vector<float> out(512);
        while (!done.load()) {
            engine.Process(signal.data(), out.data(), 512);
            blocks.fetch_add(1);
        }
    });
    for (int i = 0; i < 300; ++i) {
        // The guard lasts one iteration, so the lock is released between changes.
        Platform::SpinLockGuard lock(engine.spinLock);
        engine.SelectStomp(static_cast<Sections>(1 + i % 4), i % 3 ? kStompDelay : kStompNone);
        engine.SelectAmp(i % 2 ? kAmpOstrelReverb : kAmpNone);
        // Alternates 1024 and 512, never below the 512 samples the render thread passes.
        engine.SetMaxBufferSize(i % 2 ? 512 : 1024);
    }
    // The 300 changes may finish early, so this waits for 50 blocks before stopping the thread.
    while (blocks.load() < 50)
        std::this_thread::yield();
    done = true;
    render.join();
    EXPECT_GE(blocks.load(), 50);
}

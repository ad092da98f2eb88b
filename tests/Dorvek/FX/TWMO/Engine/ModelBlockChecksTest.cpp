// With the block checks compiled in (the TONEWELL_MODEL_CHECKS build option, on in the
// sanitizer build), every amp and stomp the chain builds stops the program at a block it was
// not promised: one that is no whole number of groups of four, one beyond its limit, one
// before its set-up. Without the option the checks are not there to test.

#if TONEWELL_MODEL_CHECKS

#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO::Engine;

namespace {

constexpr int kLimit = 256;

struct Kind {
    const char* name;
    std::vector<int> (*ids)();
    ModelMaker (*maker)(int);
};

const Kind kKinds[] = {{"amp", &ModelFactory::RegisteredAmpIds, &ModelFactory::AmpMaker},
                       {"stomp", &ModelFactory::RegisteredStompIds, &ModelFactory::StompMaker}};

// The blocks a model is never given, and the words its stop names them by.
struct BrokenPromise {
    int frames;
    const char* message;
};
const BrokenPromise kBrokenPromises[] = {
    {130, "block of 130 frames \\(limit 256, set up\\)"}, // no whole groups of four
    {kLimit + 4, "block of 260 frames \\(limit 256, set up\\)"},
    {0, "block of 0 frames"},
};

} // namespace

TEST(ModelBlockChecksDeathTest, EveryModelStopsAtABlockItWasNotPromised)
{
    Module engine;
    auto signal = TestSupport::WhiteNoise(0.3, 2 * kLimit);
    for (const Kind& kind : kKinds) {
        for (int id : kind.ids()) {
            ModelInstance made = kind.maker(id)(engine);
            if (made.vocalEffectType != 0)
                continue; // the vocal stomps hand their blocks to the shared vocal chain
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(id));
            DorvekWrapper& model = *made.wrapper;
            EXPECT_DEATH(model.Process(signal.data(), 128), "block of 128 frames \\(limit 0, not set up\\)");
            model.Initialize();
            model.SetMaxBufferSize(kLimit);
            model.SetSampleRate(44100.0f);
            model.Process(signal.data(), 128); // what the chain promises passes
            model.Process(signal.data(), kLimit);
            for (const BrokenPromise& promise : kBrokenPromises)
                EXPECT_DEATH(model.Process(signal.data(), promise.frames), promise.message) << promise.frames;
            model.Deinitialize();
        }
    }
}

#endif

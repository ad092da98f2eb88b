#pragma once
// A stomp model prepared the way the chain prepares one (Initialize, SetMaxBufferSize,
// SetSampleRate), with helpers to run signals through it in blocks.

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <vector>

namespace StompTesting {

constexpr float kFs = 44100.0f;

template <class Model>
struct StompRig {
    Model model;

    explicit StompRig(int maxBlock = 128, float fs = kFs)
    {
        model.Initialize();
        model.SetMaxBufferSize(maxBlock);
        model.SetSampleRate(fs);
    }
    ~StompRig() { model.Deinitialize(); }
    StompRig(const StompRig&) = delete;
    StompRig& operator=(const StompRig&) = delete;

    Model* operator->() { return &model; }

    // In place, as the chain calls it.
    void Process(float* io, int n) { model.Process(io, io, n); }
    TestSupport::BlockProcessor Processor()
    {
        return [this](float* io, int n) { Process(io, n); };
    }
    std::vector<float> Render(std::vector<float> signal, int block = 128)
    {
        return TestSupport::RenderInBlocks(std::move(signal), block, [this](float* io, int n) { Process(io, n); });
    }
    double GainDbAt(double hz, double amplitude = 0.01)
    {
        return TestSupport::GainDbAt(Processor(), hz, amplitude, kFs, 0.3, 0.3);
    }
};

} // namespace StompTesting

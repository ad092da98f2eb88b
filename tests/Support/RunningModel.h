#pragma once
// A model set up the way the chain sets it up (Initialize, SetMaxBufferSize, SetSampleRate)
// and given back (Deinitialize) when it goes, with a block processor for the measurement
// helpers. Works for every amp and stomp, whichever Process form it offers.
//
//     RunningModel<VoxAC30::Module> amp;
//     amp->Treble(0.2f);
//     double dB = amp.GainDbAt(1000.0);

#include "Dorvek/FX/TWMO/Engine/DorvekWrapper.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <memory>
#include <vector>

namespace TestSupport {

template <class T>
class RunningModel {
public:
    explicit RunningModel(int maxBlock = 256, float sampleRate = static_cast<float>(kSampleRate))
        : model_(std::make_unique<T>()), sampleRate_(sampleRate)
    {
        model_->Initialize();
        model_->SetMaxBufferSize(maxBlock);
        model_->SetSampleRate(sampleRate);
    }
    ~RunningModel()
    {
        if (model_)
            model_->Deinitialize();
    }
    RunningModel(RunningModel&&) noexcept = default;
    RunningModel& operator=(RunningModel&&) = delete;

    T* operator->() noexcept { return model_.get(); }
    T& operator*() noexcept { return *model_; }

    void Process(float* io, int n) noexcept
    {
        if constexpr (Vorn::Dorvek::FX::TWMO::Engine::InOutModel<T>)
            model_->Process(io, io, n);
        else
            model_->Process(io, n);
    }

    auto Processor()
    {
        return [this](float* io, int n) { Process(io, n); };
    }

    std::vector<float> Render(std::vector<float> signal, int blockSize = 128)
    {
        return RenderInBlocks(std::move(signal), blockSize, Processor());
    }

    // Gain in dB at one frequency, a sine of the given amplitude settled and read over 0.3 s
    // each.
    double GainDbAt(double hz, double amplitude = 0.01)
    {
        return TestSupport::GainDbAt(Processor(), hz, amplitude, sampleRate_, 0.3, 0.3);
    }

private:
    std::unique_ptr<T> model_;
    double sampleRate_;
};

} // namespace TestSupport

#pragma once
// A model set up the way the chain sets it up (Initialize, SetMaxBufferSize, SetSampleRate),
// with a block processor for the measurement helpers. Works for either Process form.
//
//     RunningModel<VoxAC30::Module> amp;
//     amp->Treble(0.2f);
//     double dB = GainDbAt(amp.Processor(), 1000.0);

#include "Dorvek/FX/TWMO/Engine/DorvekWrapper.h"
#include "Support/Signals.h"

#include <memory>
#include <vector>

namespace TestSupport {

template <class T>
class RunningModel {
public:
    explicit RunningModel(int maxBlock = 256, float sampleRate = static_cast<float>(kSampleRate))
        : model_(std::make_unique<T>())
    {
        model_->Initialize();
        model_->SetMaxBufferSize(maxBlock);
        model_->SetSampleRate(sampleRate);
    }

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

private:
    std::unique_ptr<T> model_;
};

} // namespace TestSupport

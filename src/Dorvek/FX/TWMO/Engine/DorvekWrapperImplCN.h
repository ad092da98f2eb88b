#pragma once
// How the chain holds a vocal stomp. The five vocal stomps are thin wrappers W of the one
// vocal chain the engine owns; W offers Initialize(int inputs, int outputs), Deinitialize,
// SetSampleRate, SetMaxBufferSize, Reset, SetModule(chain*) and
// Process(const float** in, float** out, int n). A vocal stomp registers with its effect type:
//
//     TONEWELL_REGISTER_VOCAL_STOMP(22, 1, VoicePitchFXChain::WrapperPitchFix)

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {
class Module;
}

namespace Vorn::Dorvek::FX::TWMO::Engine {

// The vocal chain shared by every vocal stomp of this engine.
CNMO::VoicePitchFXChain::Module& SharedVocalChain(Module& engine) noexcept;

template <class W>
class DorvekWrapperImplCN final : public DorvekWrapper {
public:
    explicit DorvekWrapperImplCN(W* wrapper) noexcept : wrapper_(wrapper) {}
    ~DorvekWrapperImplCN() override { delete wrapper_; } // never the chain: the engine owns it
    DorvekWrapperImplCN(const DorvekWrapperImplCN&) = delete;
    DorvekWrapperImplCN& operator=(const DorvekWrapperImplCN&) = delete;

    void Initialize() override { wrapper_->Initialize(1, 1); } // one channel in, one out
    void Deinitialize() override { wrapper_->Deinitialize(); }
    void SetSampleRate(float fs) override { wrapper_->SetSampleRate(fs); }
    void SetMaxBufferSize(int n) override { wrapper_->SetMaxBufferSize(n); }
    void Reset() override { wrapper_->Reset(); }
    void Process(float* io, int n) noexcept override
    {
        const float* in[1] = {io};
        float* out[1] = {io};
        wrapper_->Process(in, out, n); // in place
    }

private:
    W* wrapper_;
};

template <class W, int EffectType>
ModelInstance MakeVocalInstance(Module& engine)
{
    auto* wrapper = new W();
    ModelInstance made;
    made.proxy = std::make_unique<ProxyInternal<W>>(wrapper);
    wrapper->SetModule(&SharedVocalChain(engine));
    made.wrapper = std::make_unique<DorvekWrapperImplCN<W>>(wrapper);
    made.vocalEffectType = EffectType;
    return made;
}

} // namespace Vorn::Dorvek::FX::TWMO::Engine

#define TONEWELL_REGISTER_VOCAL_STOMP(id, effectType, ...)                                                             \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool TONEWELL_FACTORY_CONCAT(tonewellRegisteredVocalStomp_, __LINE__) =                     \
        ::Vorn::Dorvek::FX::TWMO::Engine::ModelFactory::RegisterStomp(                                                 \
            (id), &::Vorn::Dorvek::FX::TWMO::Engine::MakeVocalInstance<__VA_ARGS__, (effectType)>);                    \
    }

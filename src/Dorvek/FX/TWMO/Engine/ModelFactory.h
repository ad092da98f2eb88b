#pragma once
// The tables from which the chain builds a section's model by id. Each model registers
// itself from its own source file, so adding a model touches no central list:
//
//     TONEWELL_REGISTER_AMP(3, MarshallJCM800::Module)
//     TONEWELL_REGISTER_STOMP(14, ParametricEq::Module)
//
// An id nobody registered has no maker; the chain then leaves the section empty (stomps)
// or installs its pass-through (amps).

#include "Dorvek/FX/TWMO/Engine/DorvekWrapper.h"
#include "Dorvek/TK/TK_AntiAliasingLevel.h"

#include <concepts>
#include <memory>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::Engine {

class Module;

// Passes the device's reverb quality to a model that has a quality switch. Built from the
// model's type, so the chain needs no header of any amp to reach it.
using ReverbQualityHook = void (*)(Proxy& proxy, bool quality);
// Sets how far a model whose waveshapers can run anti-aliased (every amp and drive stomp)
// runs them: oversampled as it set them, lightly, or as the lower-quality devices need; and
// tells the delay each level adds, which the chain keeps within its budget.
using AntiAliasingHook = void (*)(Proxy& proxy, TK::AntiAliasingLevel level);
using AntiAliasingDelayHook = float (*)(const Proxy& proxy, TK::AntiAliasingLevel level);

// A freshly built model: the wrapper owns the model, the proxy points at it.
struct ModelInstance {
    std::unique_ptr<DorvekWrapper> wrapper;
    std::unique_ptr<Proxy> proxy;
    ReverbQualityHook reverbQuality = nullptr; // set when the model offers ReverbQuality(bool)
    AntiAliasingHook antiAliasing = nullptr;   // both set when the model offers AntiAliasing(level)
    AntiAliasingDelayHook antiAliasingDelay = nullptr;
    int vocalEffectType = 0; // the shared vocal chain's effect type; 0 = not vocal
};

// Builds a model with its constructor defaults. Not initialised: the chain does that.
// The engine is passed for models that attach to engine-owned state (the vocal chain).
using ModelMaker = ModelInstance (*)(Module& engine);

namespace ModelFactory {
constexpr int kAmpIdCount = 29;   // 0 (pass-through) to 28
constexpr int kStompIdCount = 45; // 0 (empty) to 44

bool RegisterAmp(int id, ModelMaker maker) noexcept;
bool RegisterStomp(int id, ModelMaker maker) noexcept;
ModelMaker AmpMaker(int id) noexcept;   // null when the id is out of range or not registered
ModelMaker StompMaker(int id) noexcept; // null when the id is out of range or not registered
std::vector<int> RegisteredAmpIds();
std::vector<int> RegisteredStompIds();
// Puts another maker (or none) in place of an id's and returns the one it replaced; tests
// use it to stand probe models in a section and to put the real maker back afterwards.
ModelMaker ReplaceAmpMaker(int id, ModelMaker maker) noexcept;
ModelMaker ReplaceStompMaker(int id, ModelMaker maker) noexcept;
} // namespace ModelFactory

// The proxy type the factory creates; callers only ever see ProxyImpl<T>.
template <class T>
class ProxyInternal final : public ProxyImpl<T> {
public:
    using ProxyImpl<T>::ProxyImpl;
};

template <class T>
concept HasReverbQuality = requires(T& m)
{
    m.ReverbQuality(true);
};

template <class T>
void CallReverbQuality(Proxy& proxy, bool quality)
{
    if (auto* held = dynamic_cast<ProxyImpl<T>*>(&proxy))
        held->Model()->ReverbQuality(quality);
}

template <class T>
concept HasAntiAliasing = requires(T& m, const T& c)
{
    m.AntiAliasing(TK::AntiAliasingLevel::kAsSet);
    {
        c.AntiAliasingDelay(TK::AntiAliasingLevel::kAsSet)
        } -> std::convertible_to<float>;
};

template <class T>
void CallAntiAliasing(Proxy& proxy, TK::AntiAliasingLevel level)
{
    if (auto* held = dynamic_cast<ProxyImpl<T>*>(&proxy))
        held->Model()->AntiAliasing(level);
}

template <class T>
float CallAntiAliasingDelay(const Proxy& proxy, TK::AntiAliasingLevel level)
{
    if (const auto* held = dynamic_cast<const ProxyImpl<T>*>(&proxy))
        return held->Model()->AntiAliasingDelay(level);
    return 0.0f;
}

template <class T>
ModelInstance MakeModelInstance(Module&)
{
    auto* model = new T();
    ModelInstance made;
    made.proxy = std::make_unique<ProxyInternal<T>>(model);
    made.wrapper = std::make_unique<DorvekWrapperImpl<T>>(model);
    if constexpr (HasReverbQuality<T>)
        made.reverbQuality = &CallReverbQuality<T>;
    if constexpr (HasAntiAliasing<T>) {
        made.antiAliasing = &CallAntiAliasing<T>;
        made.antiAliasingDelay = &CallAntiAliasingDelay<T>;
    }
    return made;
}

} // namespace Vorn::Dorvek::FX::TWMO::Engine

#define TONEWELL_FACTORY_CONCAT_(a, b) a##b
#define TONEWELL_FACTORY_CONCAT(a, b) TONEWELL_FACTORY_CONCAT_(a, b)

#define TONEWELL_REGISTER_AMP(id, ...)                                                                                 \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool TONEWELL_FACTORY_CONCAT(tonewellRegisteredAmp_, __LINE__) =                            \
        ::Vorn::Dorvek::FX::TWMO::Engine::ModelFactory::RegisterAmp(                                                   \
            (id), &::Vorn::Dorvek::FX::TWMO::Engine::MakeModelInstance<__VA_ARGS__>);                                  \
    }

#define TONEWELL_REGISTER_STOMP(id, ...)                                                                               \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool TONEWELL_FACTORY_CONCAT(tonewellRegisteredStomp_, __LINE__) =                          \
        ::Vorn::Dorvek::FX::TWMO::Engine::ModelFactory::RegisterStomp(                                                 \
            (id), &::Vorn::Dorvek::FX::TWMO::Engine::MakeModelInstance<__VA_ARGS__>);                                  \
    }

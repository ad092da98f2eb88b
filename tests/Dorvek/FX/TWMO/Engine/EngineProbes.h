#pragma once
// Probe models for the chain's tests: they record what the chain calls and scale the block
// so that their processing is audible. ScopedProbe stands a probe in for an id and puts
// the real model back afterwards.

#include "Dorvek/FX/TWMO/Engine/DorvekWrapperImplCN.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"

#include <vector>

namespace EngineTesting {

struct ProbeCounters {
    int destroyed = 0;
    int deinitialised = 0;
};

class ProbeModel {
public:
    static inline ProbeCounters counters;

    ~ProbeModel() { ++counters.destroyed; }
    void Initialize() { ++initialised; }
    void Deinitialize() { ++counters.deinitialised; }
    void SetSampleRate(float fs) { sampleRate = fs; }
    void SetMaxBufferSize(int n)
    {
        maxBufferSize = n;
        scratch.assign(static_cast<std::size_t>(n), 0.0f); // reallocates, as models do
    }
    void Reset()
    {
        ++resets;
        blocks = 0;
    }
    void Process(const float* in, float* out, int n)
    {
        if (blocks == 0)
            qualityAtFirstBlock = reverbQuality;
        ++blocks;
        for (int i = 0; i < n; ++i) {
            scratch[static_cast<std::size_t>(i)] = in[i]; // touches the whole block limit's worth
            out[i] = in[i] * gain;
        }
    }

    void Gain(float g) { gain = g; }

    int initialised = 0;
    int resets = 0;
    int blocks = 0;
    int maxBufferSize = -1;
    float sampleRate = -1.0f;
    float gain = 0.5f; // the constructor's default
    bool reverbQuality = true;
    bool qualityAtFirstBlock = true;
    std::vector<float> scratch;
};

// An amp with a reverb-quality switch.
class ProbeAmp : public ProbeModel {
public:
    void ReverbQuality(bool q)
    {
        reverbQuality = q;
        ++reverbQualityCalls;
    }
    int reverbQualityCalls = 0;
};

// A model whose waveshapers can run anti-aliased (every amp and drive stomp).
class ProbeShaping : public ProbeModel {
public:
    void AntiAliasing(Vorn::Dorvek::TK::AntiAliasingLevel to)
    {
        level = to;
        antiAliasing = to != Vorn::Dorvek::TK::AntiAliasingLevel::kOff;
        ++antiAliasingCalls;
    }
    // The delay each level adds, the same for every probe made until it is set again.
    float AntiAliasingDelay(Vorn::Dorvek::TK::AntiAliasingLevel at) const
    {
        using Level = Vorn::Dorvek::TK::AntiAliasingLevel;
        return at == Level::kAsSet ? delayAsSet : (at == Level::kLight ? delayLight : 0.0f);
    }
    inline static float delayAsSet = 1.0f;
    inline static float delayLight = 0.5f;
    Vorn::Dorvek::TK::AntiAliasingLevel level = Vorn::Dorvek::TK::AntiAliasingLevel::kOff;
    bool antiAliasing = false;
    int antiAliasingCalls = 0;
};

// A vocal stomp: a wrapper of the shared vocal chain.
class ProbeVocal {
public:
    void Initialize(int inputs, int outputs)
    {
        inChannels = inputs;
        outChannels = outputs;
    }
    void Deinitialize() {}
    void SetSampleRate(float) {}
    void SetMaxBufferSize(int) {}
    void Reset() {}
    void SetModule(Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::Module* m) { chain = m; }
    void Process(const float** in, float** out, int n)
    {
        for (int i = 0; i < n; ++i)
            out[0][i] = in[0][i] * 0.25f;
    }

    int inChannels = 0;
    int outChannels = 0;
    Vorn::Dorvek::FX::CNMO::VoicePitchFXChain::Module* chain = nullptr;
};

// Stands a maker in for an amp or stomp id while in scope.
class ScopedProbe {
public:
    using Maker = Vorn::Dorvek::FX::TWMO::Engine::ModelMaker;
    static ScopedProbe Amp(int id, Maker maker) { return ScopedProbe(true, id, maker); }
    static ScopedProbe Stomp(int id, Maker maker) { return ScopedProbe(false, id, maker); }
    ~ScopedProbe()
    {
        namespace F = Vorn::Dorvek::FX::TWMO::Engine::ModelFactory;
        amp_ ? F::ReplaceAmpMaker(id_, old_) : F::ReplaceStompMaker(id_, old_);
    }
    ScopedProbe(const ScopedProbe&) = delete;
    ScopedProbe& operator=(const ScopedProbe&) = delete;

private:
    ScopedProbe(bool amp, int id, Maker maker) : amp_(amp), id_(id)
    {
        namespace F = Vorn::Dorvek::FX::TWMO::Engine::ModelFactory;
        old_ = amp ? F::ReplaceAmpMaker(id, maker) : F::ReplaceStompMaker(id, maker);
    }
    bool amp_;
    int id_;
    Maker old_ = nullptr;
};

template <class T>
T* ModelIn(const Vorn::Dorvek::FX::TWMO::Engine::Module& engine, int section)
{
    return engine.ModelIn<T>(section);
}

} // namespace EngineTesting

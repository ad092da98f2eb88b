#pragma once
// The mono guitar chain: eight sections, each holding at most one model, run in a fixed
// order on the render thread and followed by a hard clip. It also owns the device input
// filter and the one vocal pitch chain that every vocal stomp shares.
//
// Threads: Process takes the spin lock for each block. Whoever replaces a model
// (SelectAmp, SelectStomp and the new model's parameters), recalls a preset, or calls
// SetSampleRate or SetMaxBufferSize while audio may run holds the same lock around the
// call, because models reallocate there. Parameter setters, BypassSection and
// DetectedDevice run without it; AntiAliasingWanted runs with it held or before audio runs,
// since the shapers it switches restart their filters.

#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_Module.h"
#include "Dorvek/FX/TWMO/Engine/DorvekWrapper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Types.h"
#include "Dorvek/FX/TWMO/InputFilter/TWMO_InputFilter_Module.h"
#include "Platform/Sync/OSSpinLock.h"

#include <atomic>
#include <memory>

namespace Vorn::Dorvek::FX::TWMO::Engine {

class Module {
public:
    // First member, so that derived classes and callers can lock it directly.
    Platform::OSSpinLock spinLock{0};

    Module();
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset() noexcept;

    // Runs sections 1 to 6 from in to out and clips to [-1, 1]; in may equal out.
    void Process(const float* in, float* out, int n) noexcept;
    void ProcessNoLock(const float* in, float* out, int n) noexcept;
    // The tuners only listen: nothing is written.
    void ProcessTuner(const float* in, int n) noexcept;
    void ProcessPitchwise(const float* in, int n) noexcept;
    void ProcessInputFilter(const float* in, float* out, int n) noexcept;

    void BypassSection(Sections section, bool bypass) noexcept;
    void DetectedDevice(DeviceModels::ID id) noexcept;
    void UpdateAmpReverbQuality() noexcept;
    // Passes the quality flag to the amp's and the stomps' waveshapers (see AntiAliasingHook),
    // keeping what they delay the sound by together within kAntiAliasingDelayBudget: past it
    // the dearest models run lightly, one at a time, then the stomps' shapers run plain, the
    // dearest first, and the amp's last. A bypassed model counts too, so switching one never
    // changes how the others sound. Runs whenever a section's model is placed or removed.
    void UpdateAntiAliasing() noexcept;
    // What the waveshapers of the rig delay the sound by as they run now, in samples.
    float AntiAliasingDelaySamples() const noexcept;
    static constexpr float kAntiAliasingDelayBudget = 16.0f;
    // The player's choice for a machine short of CPU: not wanted, the waveshapers take the
    // lower-quality devices' path on any device; wanted (the default), the device decides.
    // Nothing else the device sets changes.
    void AntiAliasingWanted(bool wanted) noexcept;
    bool ShapersAntiAliased() const noexcept { return reverbQuality_ && antiAliasingWanted_; }

    // Replace a section's model by a fresh one with its constructor's defaults. An amp id
    // without a model (0, not yet built, or outside 0 to 28) gets the pass-through; a stomp
    // id without one leaves the section empty. SelectStomp ignores sections outside 1 to 4.
    void SelectAmp(Amps id);
    void SelectStomp(Sections section, Stomps id);
    void PrepareDefaultChain();

    // Read access to the sections; out-of-range sections read as empty.
    Proxy* SectionProxy(int section) const noexcept;
    DorvekWrapper* SectionWrapper(int section) const noexcept;
    bool SectionBypassed(int section) const noexcept;
    // The model of class T in a section; null when the section holds another model or none.
    template <class T>
    T* ModelIn(int section) const noexcept
    {
        return ModelOf<T>(SectionProxy(section));
    }

    float SampleRate() const noexcept { return sampleRate_; }
    int MaxBufferSize() const noexcept { return blockLimit_; }
    Amps AmpId() const noexcept { return ampId_; }
    bool ReverbQuality() const noexcept { return reverbQuality_; }
    InputFilter::Module& DeviceInputFilter() noexcept { return inputFilter_; }
    CNMO::VoicePitchFXChain::Module& VocalChain() noexcept { return vocalChain_; }

protected:
    // How a section relates to the shared vocal chain.
    enum class VocalRole { kNone, kInChain, kRefused };

    struct Slot {
        std::unique_ptr<DorvekWrapper> wrapper; // owns the model; null = empty section
        std::unique_ptr<Proxy> proxy;
        std::atomic<bool> bypass{false};
        VocalRole vocal = VocalRole::kNone; // a refused vocal stomp passes the block through
        AntiAliasingHook antiAliasing = nullptr;
        AntiAliasingDelayHook antiAliasingDelay = nullptr;
        TK::AntiAliasingLevel antiAliasingLevel = TK::AntiAliasingLevel::kOff;
        float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept
        {
            return antiAliasingDelay && proxy ? antiAliasingDelay(*proxy, level) : 0.0f;
        }

        ~Slot() { Clear(); }
        void Clear() noexcept;
        bool Runs() const noexcept
        {
            return wrapper && !bypass.load(std::memory_order_relaxed) && vocal != VocalRole::kRefused;
        }
    };

    float sampleRate_ = 0.0f;
    int blockLimit_ = 0;
    Slot slots_[kSectionCount];
    Amps ampId_ = static_cast<Amps>(-1);
    bool reverbQuality_ = true;

private:
    void ClearSection(int section) noexcept;
    void Install(int section, ModelInstance&& made);

    ReverbQualityHook ampReverbQuality_ = nullptr;
    bool antiAliasingWanted_ = true;
    InputFilter::Module inputFilter_;
    CNMO::VoicePitchFXChain::Module vocalChain_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Engine

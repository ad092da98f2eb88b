/*
 * Runs the guitar signal in place through the stomp, amp and cabinet sections and clips the
 * result; the two tuner sections are fed by calls of their own. A selected model arrives from its
 * maker as a wrapper and proxy pair, is installed in a cleared slot, initialised, and then given
 * the block size and sample rate kept here. Placing or removing a model also divides the
 * anti-aliasing delay budget anew among the stomps and the amp. Device detection sets the quality
 * flags that this division and the amp's reverb depend on.
 */
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Module.h"

#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"
#include "Dorvek/FX/TWMO/Engine/DorvekWrapperImplCN.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_DeviceModelToFilter.h"
#include "Dorvek/FX/TWMO/OstrelReverb/TWMO_OstrelReverb_Module.h"
#include "Dorvek/FX/TWMO/Tuner/TWMO_Tuner_Module.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Module.h"
#include "Platform/VectorMath/BlockOps.h"

#include <cstring>

namespace Vorn::Dorvek::FX::TWMO::Engine {

namespace {

// Amp 0: stands in section 5 and does nothing at all.
class DorvekWrapperImplBypass final : public DorvekWrapper {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    void SetSampleRate(float) override {}
    void SetMaxBufferSize(int) override {}
    void Reset() override {}
    void Process(float*, int) noexcept override {}
};

bool IsStompSection(int section) noexcept { return section >= kSectionStomp1 && section <= kSectionStomp4; }

} // namespace

CNMO::VoicePitchFXChain::Module& SharedVocalChain(Module& engine) noexcept { return engine.VocalChain(); }

void Module::Slot::Clear() noexcept
{
    // Deinitialize runs while the model still exists. The proxy only points at the model the
    // wrapper owns, so between the two resets it dangles and nothing may call through it.
    if (wrapper) {
        wrapper->Deinitialize();
        wrapper.reset(); // deletes the model
    }
    proxy.reset();
    bypass.store(false, std::memory_order_relaxed);
    vocal = VocalRole::kNone;
    antiAliasing = nullptr;
    antiAliasingDelay = nullptr;
    antiAliasingLevel = TK::AntiAliasingLevel::kOff;
}

Module::Module()
{
    // The slots start with no vocal role, so clearing them here does not touch the vocal chain,
    // which is initialised only afterwards.
    PrepareDefaultChain();
    inputFilter_.Initialize();
    vocalChain_.Initialize();
}

Module::~Module()
{
    // The sections go first: a vocal stomp may still reach the shared chain while it is
    // taken down, so the chain must outlive them.
    for (int section = kSectionCount - 1; section >= 0; --section)
        ClearSection(section);
    // Member destruction alone would not keep this order: vocalChain_ is declared after slots_ and
    // is therefore destroyed before them.
    inputFilter_.Deinitialize();
    vocalChain_.Deinitialize();
}

void Module::PrepareDefaultChain()
{
    // The new model is built before the old one is cleared, since the argument is evaluated first.
    // Unlike SelectAmp, this passes on neither block size nor sample rate; the models get them
    // from the next SetMaxBufferSize and SetSampleRate.
    auto placeInitialised = [this](int section, ModelInstance&& made) {
        ClearSection(section);
        Install(section, std::move(made));
        slots_[section].wrapper->Initialize();
    };
    placeInitialised(kSectionTuner, MakeModelInstance<Tuner::Module>(*this));
    placeInitialised(kSectionTunerFine, MakeModelInstance<TunerFine::Module>(*this));
    for (int section = kSectionStomp1; section <= kSectionStomp4; ++section)
        ClearSection(section);
    placeInitialised(kSectionAmp, MakeModelInstance<OstrelReverb::Module>(*this));
    ampId_ = kAmpOstrelReverb;
    placeInitialised(kSectionCabinet, MakeModelInstance<Cabinet::Module>(*this));
}

void Module::Install(int section, ModelInstance&& made)
{
    // The hooks must be in the slot before UpdateAntiAliasing, which reads them to divide the
    // budget. That call also sets the new model's level before its Initialize has run, so
    // AntiAliasing(level) has to work on a model that is only constructed.
    Slot& slot = slots_[section];
    slot.proxy = std::move(made.proxy);
    slot.wrapper = std::move(made.wrapper);
    slot.antiAliasing = made.antiAliasing;
    slot.antiAliasingDelay = made.antiAliasingDelay;
    // The new model takes its share of the delay budget, or gives back the old one's.
    UpdateAntiAliasing();
    if (section == kSectionAmp)
        ampReverbQuality_ = made.reverbQuality;
}

void Module::ClearSection(int section) noexcept
{
    // An accepted vocal stomp gives its place in the shared chain back first; a refused one holds
    // none. The delay budget is not divided again here: Install does that, and so does SelectStomp
    // when the section stays empty.
    Slot& slot = slots_[section];
    if (slot.vocal == VocalRole::kInChain)
        vocalChain_.SelectEffectInSlot(section, CNMO::VoicePitchFXChain::kFXNone);
    slot.Clear();
    if (section == kSectionAmp)
        ampReverbQuality_ = nullptr;
}

void Module::SetSampleRate(float fs)
{
    sampleRate_ = fs;
    inputFilter_.SetSampleRate(fs);
    vocalChain_.SetSampleRate(fs);
    for (Slot& slot : slots_)
        if (slot.wrapper)
            slot.wrapper->SetSampleRate(fs);
}

void Module::SetMaxBufferSize(int n)
{
    blockLimit_ = n;
    for (Slot& slot : slots_)
        if (slot.wrapper)
            slot.wrapper->SetMaxBufferSize(n);
    // Vocal stomps feed the chain in chunks of at most 128 samples whatever the block.
    vocalChain_.SetMaxBufferSize(128);
}

void Module::Reset() noexcept
{
    inputFilter_.Reset();
    vocalChain_.Reset();
    for (Slot& slot : slots_)
        if (slot.wrapper)
            slot.wrapper->Reset();
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    // The lock covers the whole block, so a model replaced under the same lock is never seen half
    // installed.
    Platform::OSSpinLockLock(&spinLock);
    ProcessNoLock(in, out, n);
    Platform::OSSpinLockUnlock(&spinLock);
}

void Module::ProcessNoLock(const float* in, float* out, int n) noexcept
{
    // A negative count would become a huge size in the memmove below. A move instead of a copy
    // lets the two buffers overlap.
    if (n <= 0)
        return;
    if (in != out)
        std::memmove(out, in, sizeof(float) * static_cast<unsigned>(n));
    // Each section's output in out is the next one's input, and a section that does not run leaves
    // the block as it is. The bounds leave out sections 0 and 7, the tuners.
    for (int section = kSectionStomp1; section <= kSectionCabinet; ++section) {
        Slot& slot = slots_[section];
        if (slot.Runs())
            slot.wrapper->Process(out, n);
    }
    // Hard clip over whole groups of four (frames beyond them pass as they are); a NaN passes.
    Platform::ClampBlock(out, n, -1.0f, 1.0f);
}

void Module::ProcessTuner(const float* in, int n) noexcept
{
    // The tuner's wrapper calls its analysis Process, which only reads the block.
    if (DorvekWrapper* tuner = slots_[kSectionTuner].wrapper.get())
        tuner->Process(const_cast<float*>(in), n);
}

void Module::ProcessPitchwise(const float* in, int n) noexcept
{
    // The bypass flag is not consulted for the tuners: they run whenever their wrapper exists.
    if (DorvekWrapper* tuner = slots_[kSectionTunerFine].wrapper.get())
        tuner->Process(const_cast<float*>(in), n);
}

void Module::ProcessInputFilter(const float* in, float* out, int n) noexcept { inputFilter_.Process(in, out, n); }

void Module::BypassSection(Sections section, bool bypass) noexcept
{
    if (section < 0 || section >= kSectionCount)
        return;
    // Only the change from bypassed to running resets the model, so it does not resume with state
    // from before the bypass. Repeating the current setting leaves a running model undisturbed.
    Slot& slot = slots_[section];
    // Reset while the flag is still set, so Process does not run the model meanwhile.
    if (slot.bypass.load(std::memory_order_relaxed) && !bypass && slot.wrapper)
        slot.wrapper->Reset();
    slot.bypass.store(bypass, std::memory_order_relaxed);
}

void Module::DetectedDevice(DeviceModels::ID id) noexcept
{
    // Devices 2, 3, 12 and 13 lose the reverb quality, 1 and 11 lose the cabinet quality too, and
    // other ids, 0 included, keep both. reverbQuality_ also feeds ShapersAntiAliased, so it must
    // be settled before the two updates at the end.
    inputFilter_.Filter(DeviceModelToFilter(id));
    reverbQuality_ = true;
    bool cabinetQuality = true;
    if (id == 2 || id == 3 || id == 12 || id == 13) {
        reverbQuality_ = false;
    } else if (id == 1 || id == 11) {
        reverbQuality_ = false;
        cabinetQuality = false;
    }
    if (auto* cabinet = ModelIn<Cabinet::Module>(kSectionCabinet))
        cabinet->Quality(cabinetQuality);
    UpdateAmpReverbQuality();
    UpdateAntiAliasing();
}

void Module::UpdateAntiAliasing() noexcept
{
    using Level = TK::AntiAliasingLevel;
    Level levels[kSectionCount] = {};
    for (int section = kSectionStomp1; section <= kSectionAmp; ++section)
        levels[section] = ShapersAntiAliased() && slots_[section].antiAliasing ? Level::kAsSet : Level::kOff;
    auto total = [&] {
        float sum = 0.0f;
        for (int section = kSectionStomp1; section <= kSectionAmp; ++section)
            sum += slots_[section].AntiAliasingDelay(levels[section]);
        return sum;
    };
    // The section whose step down from `from` to `to` saves the most, among `first` to `last`.
    auto dearest = [&](int first, int last, Level from, Level to) {
        // Starting from zero with a strict comparison means a step that saves nothing is not
        // chosen, and equal savings go to the lowest section.
        int found = -1;
        float most = 0.0f;
        for (int section = first; section <= last; ++section) {
            const float saved = slots_[section].AntiAliasingDelay(from) - slots_[section].AntiAliasingDelay(to);
            if (levels[section] == from && saved > most) {
                most = saved;
                found = section;
            }
        }
        return found;
    };
    // Each pass lowers one section by one step, so five sections need at most ten passes. If two
    // stomps add 10 samples each as set and 3 each lightly, the total of 20 exceeds 16; the
    // lower-numbered one goes light and 13 fits.
    while (total() > kAntiAliasingDelayBudget) {
        int section = dearest(kSectionStomp1, kSectionAmp, Level::kAsSet, Level::kLight);
        Level to = Level::kLight;
        if (section < 0) {
            section = dearest(kSectionStomp1, kSectionStomp4, Level::kLight, Level::kOff);
            to = Level::kOff;
        }
        if (section < 0)
            section = dearest(kSectionAmp, kSectionAmp, Level::kLight, Level::kOff);
        // No remaining step saves anything, so the loop ends even if the total is still over the
        // budget.
        if (section < 0)
            break;
        levels[section] = to;
    }
    // Models hear their level only once the division is final, so none is switched through the
    // steps in between. Those whose level did not change are told again.
    for (int section = kSectionStomp1; section <= kSectionAmp; ++section) {
        Slot& slot = slots_[section];
        slot.antiAliasingLevel = levels[section];
        if (slot.antiAliasing && slot.proxy)
            slot.antiAliasing(*slot.proxy, levels[section]);
    }
}

float Module::AntiAliasingDelaySamples() const noexcept
{
    float sum = 0.0f;
    for (int section = kSectionStomp1; section <= kSectionAmp; ++section)
        sum += slots_[section].AntiAliasingDelay(slots_[section].antiAliasingLevel);
    return sum;
}

void Module::AntiAliasingWanted(bool wanted) noexcept
{
    antiAliasingWanted_ = wanted;
    UpdateAntiAliasing();
}

void Module::UpdateAmpReverbQuality() noexcept
{
    Proxy* amp = slots_[kSectionAmp].proxy.get();
    // The hook exists exactly for the amps whose type offers the quality switch.
    if (amp && ampReverbQuality_)
        ampReverbQuality_(*amp, reverbQuality_);
}

void Module::SelectAmp(Amps id)
{
    ClearSection(kSectionAmp);
    const bool known = id >= 0 && id < ModelFactory::kAmpIdCount;
    const ModelMaker maker = known ? ModelFactory::AmpMaker(id) : nullptr;
    if (maker) {
        Install(kSectionAmp, maker(*this));
        slots_[kSectionAmp].wrapper->Initialize();
    } else {
        // The pass-through fills the slot as a model would, which is why the wrapper can be
        // dereferenced below without a null check.
        ModelInstance passThrough;
        passThrough.proxy = std::make_unique<Proxy>();
        passThrough.wrapper = std::make_unique<DorvekWrapperImplBypass>();
        Install(kSectionAmp, std::move(passThrough));
    }
    // An id in range keeps its number even when no maker is registered and the pass-through stands
    // in; an id outside 0 to 28 reads back as kAmpNone.
    ampId_ = known ? id : kAmpNone;
    UpdateAmpReverbQuality();
    DorvekWrapper& wrapper = *slots_[kSectionAmp].wrapper;
    wrapper.SetMaxBufferSize(blockLimit_);
    wrapper.SetSampleRate(sampleRate_);
}

void Module::SelectStomp(Sections section, Stomps id)
{
    if (!IsStompSection(section))
        return;
    ClearSection(section);
    const ModelMaker maker = ModelFactory::StompMaker(id);
    if (!maker) {
        // id 0, or a model that is not there: the section stays empty, and what its model
        // took of the delay budget goes back to the others.
        UpdateAntiAliasing();
        return;
    }
    ModelInstance made = maker(*this);
    const int effectType = made.vocalEffectType;
    Install(section, std::move(made));
    Slot& slot = slots_[section];
    if (effectType != 0) {
        const bool accepted =
            vocalChain_.SelectEffectInSlot(section, static_cast<CNMO::VoicePitchFXChain::FXType>(effectType));
        // A refused stomp stays installed and is still initialised below, but Runs then returns
        // false and the block goes by unchanged.
        slot.vocal = accepted ? VocalRole::kInChain : VocalRole::kRefused;
    }
    slot.wrapper->Initialize();
    slot.wrapper->SetMaxBufferSize(blockLimit_);
    slot.wrapper->SetSampleRate(sampleRate_);
}

Proxy* Module::SectionProxy(int section) const noexcept
{
    return section >= 0 && section < kSectionCount ? slots_[section].proxy.get() : nullptr;
}

DorvekWrapper* Module::SectionWrapper(int section) const noexcept
{
    return section >= 0 && section < kSectionCount ? slots_[section].wrapper.get() : nullptr;
}

bool Module::SectionBypassed(int section) const noexcept
{
    return section >= 0 && section < kSectionCount && slots_[section].bypass.load(std::memory_order_relaxed);
}

} // namespace Vorn::Dorvek::FX::TWMO::Engine

// Model selection, tempo, tilt and device detection.

#include "Application/Sources/Engine/DspEngine.h"

#include "Application/Sources/Contracts/ChainSections.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Module.h"

#include <cmath>
#include <utility>

namespace {
namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;
} // namespace

// Writes the model's product code into the current preset, brings the chain to that model and then
// hands out the tempo again. An index without a product code returns before the preset or the
// selected model is changed. ApplyCurrentPreset calls this for sections 1 to 5 with resetPositions
// false, as it sets the loaded positions itself afterwards.
void DspEngine::DspSelectStompOrAmp(int section, int model, bool resetPositions)
{
    // What the main thread queued for the old model reaches it before it goes.
    if (MainHoldsChainLock())
        DrainPendingChanges();
    // The clamp only keeps the reference inside the array. Section 9 would refer to slot 7, but it
    // matches neither branch below and returns without writing to it.
    auto& slot = currentPreset_.sections[static_cast<size_t>(std::clamp(section, 0, EngineTables::kSectionCount - 1))];
    if (ChainSections::isStomp(section)) {
        const auto code = ProductCodes::ProductCodeForStompIndex(model);
        if (!code)
            return;
        // While ApplyCurrentPreset holds host calls this is only noted, and the host is called
        // once the chain lock has been released.
        if (IsVocalEffect(model) && section == ChainSections::kFirstStomp)
            HostEnforceBypassForCNFX();
        slot.code = std::string(*code);
        if (resetPositions)
            slot.positions.ResetToZeros(EngineTables::StompParametersCount(model));
        if (model == ProductCodes::kEmptyStompIndex)
            Bypass(section, true); // the previous model stays behind the bypass
        else
            SelectStomp(static_cast<Chain::Sections>(section),
                        EngineTables::ChainStomp(ProductCodes::StompIndex{model}));
    } else if (section == Chain::kSectionAmp) {
        const auto code = ProductCodes::ProductCodeForAmpIndex(model);
        if (!code)
            return;
        slot.code = std::string(*code);
        if (resetPositions)
            slot.positions.ResetToZeros(EngineTables::AmpParametersCount(model));
        // The chain numbers its amps differently from the interface, so the index must be
        // translated: interface amp 3 is chain amp 5.
        SelectAmp(EngineTables::ChainAmp(ProductCodes::AmpIndex{model}));
    } else {
        return; // sections 0, 6 and 7 hold fixed models
    }

    // The index is looked up from the code just written, so this has to follow the branches above.
    HoldRowsOf(section, GetEffectIndexForCode(slot.code, section));
    const float tempo = bpm_.load(std::memory_order_relaxed);
    metronome_.SetBpm(tempo);
    // Every stomp slot is given the tempo, so a newly selected model has it without waiting for
    // the next UpdateBpm.
    for (int s = ChainSections::kFirstStomp; s <= ChainSections::kLastStomp; ++s)
        ApplyBpmInSection(s);
    if (studio_)
        studio_->SetBpm(tempo);
    touched_.store(true, std::memory_order_relaxed);
}

// Resets the section's model. ApplyCurrentPreset calls it last for each section, after the model
// is selected and its positions are set. Sections outside 1 to 5 and sections without a wrapper
// are left alone.
void DspEngine::SettleSection(int section)
{
    if (section < ChainSections::kFirstEdited || section > ChainSections::kLastEdited)
        return;
    if (auto* wrapper = SectionWrapper(section))
        wrapper->Reset();
}

int DspEngine::GetEffectIndexForCode(std::string_view code, int section)
{
    // Whatever is no stomp is looked up among the amps, so the result has a meaning only for
    // sections 1 to 5.
    return ChainSections::isStomp(section) ? ProductCodes::IndexForStompProductCode(code)
                                           : ProductCodes::IndexForAmpProductCode(code);
}

void DspEngine::ApplyBpmInSection(int section)
{
    if (!ChainSections::isStomp(section))
        return;
    const ModelRows& rows = SectionRows(section);
    const auto& binding = *rows.binding;
    const int row = rows.tempoRow;
    // A model without a tempo function or a tempo row does not follow the tempo, and nothing is
    // sent to it.
    if (!binding.tempo || row < 0)
        return;
    const float position = currentPreset_.sections[static_cast<size_t>(section)].positions.At(row);
    const int entry = EngineTables::DivisionEntryForPosition(position);
    // The two tables run in opposite directions, so the same position means different notes.
    // Position 0.6 gives entry 7, which is "1/4" in the first table and "1/8t" in the second.
    const auto& table =
        binding.rateTable ? EngineTables::cDivisionsMapDivisions2 : EngineTables::cDivisionsMapDivisions1;
    const auto& division = table[static_cast<size_t>(entry)];
    binding.tempo(SectionProxy(section), bpm_.load(std::memory_order_relaxed), division.division, division.tuplet);
}

void DspEngine::UpdateBpm(float tempo)
{
    // A NaN or an infinity is dropped and the previous tempo stays in force.
    if (!std::isfinite(tempo))
        return;
    // Stored before the key is posted: the key carries no number, so the tempo has to be in bpm_
    // by the time it is handled.
    bpm_.store(tempo, std::memory_order_relaxed);
    // The metronome and the tempo-synchronised stomps take it on the render thread.
    if (MainHoldsChainLock()) {
        // Queued changes are older than this one and go first, which keeps them in the order they
        // were made.
        DrainPendingChanges();
        metronome_.SetBpm(tempo);
        for (int s = ChainSections::kFirstStomp; s <= ChainSections::kLastStomp; ++s)
            ApplyBpmInSection(s);
    } else {
        pending_.Post(kTempoKey);
    }
    if (studio_)
        studio_->SetBpm(tempo);
}

bool DspEngine::GetNeedsAccelerometer() const
{
    for (int s = ChainSections::kFirstStomp; s <= ChainSections::kLastStomp; ++s)
        if (TiltSwitchOnInSlot(s))
            return true;
    return false;
}

void DspEngine::AccelerometerChanged(float tilt)
{
    if (!std::isfinite(tilt))
        return;
    // One value per slot: tilts faster than the blocks coalesce, the last one plays.
    for (int s = ChainSections::kFirstStomp; s <= ChainSections::kLastStomp; ++s) {
        // The value is stored for each stomp slot whether or not its tilt switch is on;
        // ApplyTiltInSlot checks the switch when it applies a value.
        tiltBySection_[static_cast<size_t>(s)].store(tilt, std::memory_order_relaxed);
        if (MainHoldsChainLock()) {
            DrainPendingChanges();
            ApplyTiltInSlot(s, tilt);
        } else {
            // Each slot has a key of its own, so a tilt waiting for one slot does not stand in for
            // another's.
            pending_.Post(kTiltKeys + static_cast<std::size_t>(s));
        }
    }
}

void DspEngine::ApplyTiltInSlot(int section, float tilt)
{
    const auto& binding = BindingForSection(section);
    if (binding.tilt && TiltSwitchOnInSlot(section))
        binding.tilt(SectionProxy(section), tilt);
}

float DspEngine::GetDataDspData(int stompIndex, int section) const
{
    if (section < 0 || section >= EngineTables::kSectionCount)
        return 0.0f;
    // The stomp index picks the reading function and the section picks the model it reads from, so
    // the caller must pass the index of the model which that section holds. A model without a
    // readout gives 0.
    const auto readout = ModelBindings::ForStomp(ProductCodes::StompIndex{stompIndex}).readout;
    return readout ? readout(SectionProxy(section)) : 0.0f;
}

// Writes 0 to the master parameters listed for the layout in use, three on a phone and four on a
// tablet. Without a studio it does nothing.
void DspEngine::BypassMasterEffects(bool tabletLayout)
{
    static constexpr int kPhoneSwitches[] = {4, 8, 12};
    static constexpr int kTabletSwitches[] = {5, 11, 17, 27};
    if (!studio_)
        return;
    if (tabletLayout)
        for (int p : kTabletSwitches)
            studio_->SetMasterParam(0, p, 0.0f);
    else
        for (int p : kPhoneSwitches)
            studio_->SetMasterParam(0, p, 0.0f);
}

int DspEngine::DeviceModelForMachine(std::string_view machine)
{
    static constexpr std::pair<std::string_view, int> kDevices[] = {
        {"iPhone", 1},    {"iPhone1,1", 2}, {"iPhone1,2", 2},  {"iPhone2,1", 3}, {"iPhone3,1", 4}, {"iPhone3,3", 4},
        {"iPhone4,1", 5}, {"iPhone5,1", 6}, {"iPhone5,2", 6},  {"iPhone6,1", 7}, {"iPhone6,2", 7}, {"iPhone5,3", 8},
        {"iPhone5,4", 8}, {"iPhone7,2", 9}, {"iPhone7,1", 10}, {"iPod1,1", 11},  {"iPod2,1", 12},  {"iPod3,1", 13},
        {"iPod4,1", 14},  {"iPod5,1", 15},  {"iPad1,1", 16},   {"iPad2,1", 17},  {"iPad2,2", 17},  {"iPad2,3", 17},
        {"iPad2,4", 17},  {"iPad3,1", 18},  {"iPad3,2", 18},   {"iPad3,3", 18},  {"iPad3,4", 19},  {"iPad3,5", 19},
        {"iPad3,6", 19},  {"iPad4,1", 20},  {"iPad4,2", 20},   {"iPad2,5", 21},  {"iPad2,6", 21},  {"iPad2,7", 21},
        {"iPad4,4", 22},  {"iPad4,5", 22},  {"i386", 3},       {"x86_64", 3}};
    // Whole strings are compared, so the plain "iPhone" entry does not catch "iPhone1,1". A
    // machine not listed, such as "iPhone8,1", ends up as 0.
    for (const auto& [name, device] : kDevices)
        if (machine == name)
            return device;
    if (machine.starts_with("iPhone Simulator"))
        return 3;
    return 0;
}

void DspEngine::DectectDevice()
{
    // Without a host the machine name is empty and the device is 0. Tuner processing then counts
    // as supported.
    const int device = DeviceModelForMachine(host_ ? host_->readHwMachine() : std::string());
    if (host_)
        host_->setIndexForSystemPlatform(device);
    DetectedDevice(static_cast<Vorn::Dorvek::FX::TWMO::Engine::DeviceModels::ID>(device));
    tunerProcessingSupported_.store(host_ ? host_->deviceSupportsTunerProcessing() : true, std::memory_order_relaxed);
}

void DspEngine::SetTunerSetting(TunerSetting setting, float value)
{
    const auto index = static_cast<std::size_t>(setting);
    // A negative setting becomes a huge unsigned index in the cast above, so this one comparison
    // turns away both ends.
    if (index >= kTunerSettingCount || !std::isfinite(value))
        return;
    // As with the tempo, the value is stored first because the posted key names only the setting.
    tunerSettings_[index].store(value, std::memory_order_relaxed);
    if (MainHoldsChainLock()) {
        DrainPendingChanges();
        ApplyTunerSetting(setting, value);
    } else {
        pending_.Post(kTunerKeys + index);
    }
}

void DspEngine::ApplyTunerSetting(TunerSetting setting, float value)
{
    auto* tuner = ModelIn<Vorn::Dorvek::FX::TWMO::TunerFine::Module>(Chain::kSectionTunerFine);
    if (!tuner)
        return;
    // Temperament, root key and transposition take integers. When no whole number comes back, the
    // tuner keeps what it had for them.
    const auto whole = ModelBindings::WholeNumber(value);
    switch (setting) {
    // The incoming value is scaled by 40, so 0.5 trims the input by 20.
    case TunerSetting::Sensitivity: tuner->TrimIn(value * 40.0f); break;
    case TunerSetting::Reference: tuner->ReferenceA4(value); break;
    case TunerSetting::Temperament:
        if (whole)
            tuner->Temperament(static_cast<unsigned>(*whole));
        break;
    case TunerSetting::RootKey:
        if (whole)
            tuner->RootKey(static_cast<unsigned>(*whole));
        break;
    case TunerSetting::Transposition:
        if (whole)
            tuner->Transposition(*whole);
        break;
    case TunerSetting::Count: break;
    }
}

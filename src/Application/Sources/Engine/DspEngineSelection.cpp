// Model selection, tempo, tilt and device detection.

#include "Application/Sources/Engine/DspEngine.h"

#include "Application/Sources/Engine/ModelBindings.h"

#include <cmath>
#include <utility>

namespace {
constexpr int kFirstStompSection = 1;
constexpr int kLastStompSection = 4;
} // namespace

void DspEngine::DspSelectStompOrAmp(int section, int model, bool resetPositions)
{
    auto& slot = currentPreset.sections[static_cast<size_t>(std::clamp(section, 0, EngineTables::kSectionCount - 1))];
    if (section >= kFirstStompSection && section <= kLastStompSection) {
        const auto code = ProductCodes::ProductCodeForStompIndex(model);
        if (!code)
            return;
        if (IsVocalEffect(model) && section == kFirstStompSection)
            HostEnforceBypassForCNFX();
        slot.code = std::string(*code);
        if (resetPositions)
            slot.positions.ResetToZeros(EngineTables::StompParametersCount(model));
        if (model == ProductCodes::kEmptyStompIndex)
            Bypass(section, true); // the previous model stays behind the bypass
        else
            SelectStomp(static_cast<Vorn::Dorvek::FX::TWMO::Engine::Sections>(section),
                        static_cast<Vorn::Dorvek::FX::TWMO::Engine::Stomps>(EngineTables::ChainStompForIndex(model)));
    } else if (section == EngineTables::kAmpSection) {
        const auto code = ProductCodes::ProductCodeForAmpIndex(model);
        if (!code)
            return;
        slot.code = std::string(*code);
        if (resetPositions)
            slot.positions.ResetToZeros(EngineTables::AmpParametersCount(model));
        SelectAmp(static_cast<Vorn::Dorvek::FX::TWMO::Engine::Amps>(EngineTables::ChainAmpForIndex(model)));
    } else {
        return; // sections 0, 6 and 7 hold fixed models
    }

    modelIndex_[static_cast<size_t>(section)].store(GetEffectIndexForCode(slot.code, section), std::memory_order_relaxed);
    metronome.SetBpm(bpm);
    for (int s = kFirstStompSection; s <= kLastStompSection; ++s)
        ApplyBpmInSection(s);
    multiTrax->SetBpm(bpm);
    touched.store(true, std::memory_order_relaxed);
}

int DspEngine::GetEffectIndexForCode(std::string_view code, int section)
{
    return section >= kFirstStompSection && section <= kLastStompSection ? ProductCodes::IndexForStompProductCode(code)
                                                                        : ProductCodes::IndexForAmpProductCode(code);
}

void DspEngine::ApplyBpmInSection(int section)
{
    if (section < kFirstStompSection || section > kLastStompSection)
        return;
    const auto tempo = ModelBindings::StompTempo(ModelIndex(section));
    if (!tempo)
        return;
    const float position = currentPreset.sections[static_cast<size_t>(section)].positions.At(tempo->divisionRow);
    const int entry = EngineTables::DivisionEntryForPosition(position);
    const auto& table = tempo->rateTable ? EngineTables::cDivisionsMapDivisions2 : EngineTables::cDivisionsMapDivisions1;
    const auto& division = table[static_cast<size_t>(entry)];
    tempo->apply(SectionProxy(section), bpm, division.division, division.tuplet);
}

void DspEngine::UpdateBpm(float tempo)
{
    if (!std::isfinite(tempo))
        return;
    bpm = tempo;
    metronome.SetBpm(tempo);
    for (int s = kFirstStompSection; s <= kLastStompSection; ++s)
        ApplyBpmInSection(s);
    multiTrax->SetBpm(tempo);
}

bool DspEngine::GetNeedsAccelerometer() const
{
    for (int s = kFirstStompSection; s <= kLastStompSection; ++s)
        if (TiltSwitchOnInSlot(s))
            return true;
    return false;
}

void DspEngine::AccelerometerChanged(float tilt)
{
    if (!std::isfinite(tilt))
        return;
    for (int s = kFirstStompSection; s <= kLastStompSection; ++s) {
        const int model = GetEffectIndexForCode(currentPreset.sections[static_cast<size_t>(s)].code, s);
        const int row = ModelBindings::TiltSwitchRow(model);
        if (row < 0 || currentPreset.sections[static_cast<size_t>(s)].positions.At(row) == 0.0f)
            continue;
        if (const auto binding = ModelBindings::StompTilt(model))
            binding->apply(SectionProxy(s), tilt);
    }
}

float DspEngine::GetDataDspData(int stompIndex, int section) const
{
    if (section < 0 || section >= EngineTables::kSectionCount)
        return 0.0f;
    return ModelBindings::StompReadout(stompIndex, SectionProxy(section));
}

void DspEngine::BypassMasterEffects(bool tabletLayout)
{
    static constexpr int kPhoneSwitches[] = {4, 8, 12};
    static constexpr int kTabletSwitches[] = {5, 11, 17, 27};
    if (tabletLayout)
        for (int p : kTabletSwitches)
            multiTrax->SetMasterParam(0, p, 0.0f);
    else
        for (int p : kPhoneSwitches)
            multiTrax->SetMasterParam(0, p, 0.0f);
}

int DspEngine::DeviceModelForMachine(std::string_view machine)
{
    static constexpr std::pair<std::string_view, int> kDevices[] = {
        {"iPhone", 1},    {"iPhone1,1", 2}, {"iPhone1,2", 2}, {"iPhone2,1", 3}, {"iPhone3,1", 4}, {"iPhone3,3", 4},
        {"iPhone4,1", 5}, {"iPhone5,1", 6}, {"iPhone5,2", 6}, {"iPhone6,1", 7}, {"iPhone6,2", 7}, {"iPhone5,3", 8},
        {"iPhone5,4", 8}, {"iPhone7,2", 9}, {"iPhone7,1", 10}, {"iPod1,1", 11}, {"iPod2,1", 12}, {"iPod3,1", 13},
        {"iPod4,1", 14},  {"iPod5,1", 15},  {"iPad1,1", 16},  {"iPad2,1", 17},  {"iPad2,2", 17},  {"iPad2,3", 17},
        {"iPad2,4", 17},  {"iPad3,1", 18},  {"iPad3,2", 18},  {"iPad3,3", 18},  {"iPad3,4", 19},  {"iPad3,5", 19},
        {"iPad3,6", 19},  {"iPad4,1", 20},  {"iPad4,2", 20},  {"iPad2,5", 21},  {"iPad2,6", 21},  {"iPad2,7", 21},
        {"iPad4,4", 22},  {"iPad4,5", 22},  {"i386", 3},      {"x86_64", 3}};
    for (const auto& [name, device] : kDevices)
        if (machine == name)
            return device;
    if (machine.starts_with("iPhone Simulator"))
        return 3;
    return 0;
}

void DspEngine::DectectDevice()
{
    const int device = DeviceModelForMachine(host_ ? host_->readHwMachine() : std::string());
    if (host_)
        host_->setIndexForSystemPlatform(device);
    DetectedDevice(static_cast<Vorn::Dorvek::FX::TWMO::Engine::DeviceModels::ID>(device));
    tunerProcessingSupported.store(host_ ? host_->deviceSupportsTunerProcessing() : true, std::memory_order_relaxed);
}

// Parameter dispatch and the per-model memory of control positions.

#include "Application/Sources/Engine/DspEngine.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Application/Sources/Engine/ModelBindings.h"
#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"

#include <cmath>

namespace {
using CabinetModule = Vorn::Dorvek::FX::TWMO::Cabinet::Module;
constexpr int kFirstStompSection = 1;
constexpr int kLastStompSection = 4;

bool IsRigSection(int section)
{
    return section >= kFirstStompSection && section <= EngineTables::kAmpSection;
}
} // namespace

std::span<const tParameterInfo> DspEngine::RowsForSection(int section) const
{
    const int model = ModelIndex(section);
    return section == EngineTables::kAmpSection ? AmpParameterRows(model) : StompParameterRows(model);
}

bool DspEngine::IsParameterAddressable(int section, int parameter) const
{
    if (!IsRigSection(section))
        return false;
    const int model = ModelIndex(section);
    const int count = section == EngineTables::kAmpSection ? EngineTables::AmpParametersCount(model)
                                                           : EngineTables::StompParametersCount(model);
    return parameter >= 0 && parameter < count && parameter < static_cast<int>(RowsForSection(section).size());
}

DspEngine::OneParamsLast* DspEngine::MemoryRecord(int section, int parameter)
{
    if (!IsParameterAddressable(section, parameter))
        return nullptr;
    const int model = ModelIndex(section);
    auto& list = section == EngineTables::kAmpSection ? ampLastValues_[static_cast<size_t>(model)]
                                                      : stompLastValues_[static_cast<size_t>(model)];
    return parameter < static_cast<int>(list.size()) ? &list[static_cast<size_t>(parameter)] : nullptr;
}

void DspEngine::DspSetParameter(int section, int parameter, float position)
{
    SetParameter(section, parameter, position, false);
}

void DspEngine::SetParameter(int section, int parameter, float position, bool fromRender)
{
    if (!std::isfinite(position) || !IsParameterAddressable(section, parameter))
        return;

    touched.store(true, std::memory_order_relaxed);
    currentPreset.sections[static_cast<size_t>(section)].positions.Set(parameter, position);
    if (auto* record = MemoryRecord(section, parameter))
        *record = {position, true};

    const int model = ModelIndex(section);
    const tParameterInfo* row = &RowsForSection(section)[static_cast<size_t>(parameter)];
    const float v = EngineParameterMapper::UIToDspValue(row, position);

    if (section == EngineTables::kAmpSection) {
        auto* cabinet = ModelBindings::As<CabinetModule>(SectionProxy(EngineTables::kCabinetSection));
        if (parameter == EngineTables::AmpCabinetParameter(model)) {
            const int t = static_cast<int>(v);
            if (t >= 0 && t <= 21 && cabinet)
                cabinet->Model(static_cast<Vorn::Dorvek::FX::TWMO::Cabinet::Models>(t + 1));
            return;
        }
        if (parameter == EngineTables::AmpMicParameter(model)) {
            const int t = static_cast<int>(v);
            if ((t == 0 || t == 1) && cabinet)
                cabinet->Mic(static_cast<Vorn::Dorvek::FX::TWMO::Cabinet::Mics>(t));
            return;
        }
        if (parameter == EngineTables::AmpBypassParameter(model)) {
            Bypass(EngineTables::kAmpSection, v != 0.0f);
            Bypass(EngineTables::kCabinetSection, v != 0.0f);
            return;
        }
        if (const auto bound = ModelBindings::AmpRow(model, parameter); bound.apply)
            bound.apply(SectionProxy(section), v);
        return;
    }

    const auto bound = ModelBindings::StompRow(model, parameter);
    switch (bound.kind) {
    case ModelBindings::RowKind::Setter:
        if (bound.apply)
            bound.apply(SectionProxy(section), v);
        break;
    case ModelBindings::RowKind::SetterThenTempo:
        if (bound.apply)
            bound.apply(SectionProxy(section), v);
        ApplyBpmInSection(section);
        break;
    case ModelBindings::RowKind::TempoDivision:
        ApplyBpmInSection(section);
        break;
    case ModelBindings::RowKind::Bypass:
        Bypass(section, v != 0.0f);
        break;
    case ModelBindings::RowKind::TiltSwitch:
        RequestAccelerometerCheck(fromRender);
        break;
    case ModelBindings::RowKind::StoreOnly:
        break;
    }
}

void DspEngine::RequestAccelerometerCheck(bool fromRender)
{
    if (fromRender)
        accelerometerCheckPending_.store(true, std::memory_order_release);
    else
        HostCheckAccelerometerActivation();
}

bool DspEngine::TiltSwitchOnInSlot(int section) const
{
    const int row = ModelBindings::TiltSwitchRow(ModelIndex(section));
    return row >= 0 && currentPreset.sections[static_cast<size_t>(section)].positions.At(row) != 0.0f;
}

void DspEngine::OnMidiDspParameterUpdate(int section, int parameter, float position)
{
    if (!std::isfinite(position))
        return;
    // The bound control is addressed as the interface addresses it: the amp's bypass,
    // cabinet and microphone arrive as 11, 12 and 13 and stand at model-dependent rows.
    if (section == EngineTables::kAmpSection && parameter >= 11 && parameter <= 13) {
        const int model = ModelIndex(section);
        parameter = parameter == 11 ? EngineTables::AmpBypassParameter(model)
                  : parameter == 12 ? EngineTables::AmpCabinetParameter(model)
                                    : EngineTables::AmpMicParameter(model);
    }
    if (!IsParameterAddressable(section, parameter))
        return;

    if (parameter == 0)
        for (int slot = kFirstStompSection; slot <= kLastStompSection; ++slot)
            if (TiltSwitchOnInSlot(slot))
                return; // the pedal follows the tilt, not the controller

    if (GetParameterStateType(section, parameter) != 0)
        position = position > 0.5f ? 1.0f : 0.0f;
    if (ModelIndex(section) == 27 && parameter == 2 && section != EngineTables::kAmpSection)
        position = position <= 1.0f / 3.0f ? 0.0f : position <= 2.0f / 3.0f ? 1.0f : 2.0f;
    if (parameter == DspGetBypassParameterForEffectInSection(section))
        position = 1.0f - position;
    SetParameter(section, parameter, position, true);
}

int DspEngine::DspGetParametersCount(int section, int model) const
{
    if (model == -1)
        model = ModelIndex(section);
    return section == EngineTables::kAmpSection ? EngineTables::AmpParametersCount(model)
                                                : EngineTables::StompParametersCount(model);
}

float DspEngine::DspGetFactoryParameter(int section, int parameter) const
{
    const tParameterInfo* row = GetParamDataForSection(section, parameter);
    return row ? EngineParameterMapper::DefaultAsUIValue(row) : 0.0f;
}

float DspEngine::DspGetDefaultParameter(int section, int parameter)
{
    const tParameterInfo* row = GetParamDataForSection(section, parameter);
    if (!row)
        return 0.0f;
    const float factory = EngineParameterMapper::DefaultAsUIValue(row);
    if (parameter == DspGetBypassParameterForEffectInSection(section) || !retainSettings)
        return factory;
    OneParamsLast* record = MemoryRecord(section, parameter);
    if (!record)
        return factory;
    if (!record->set)
        *record = {factory, true};
    return record->value;
}

const tParameterInfo* DspEngine::GetParamDataForSection(int section, int parameter) const
{
    if (!IsParameterAddressable(section, parameter))
        return nullptr;
    return &RowsForSection(section)[static_cast<size_t>(parameter)];
}

int DspEngine::GetParameterStateType(int section, int parameter) const
{
    const tParameterInfo* row = GetParamDataForSection(section, parameter);
    return row && row->isTwoState ? 1 : 0;
}

DspEngine::OneParamsLast* DspEngine::DspGetLastForParameter(int section, int parameter)
{
    return MemoryRecord(section, parameter);
}

DspEngine::OneParamsLast* DspEngine::DspGetLastForBypass(int section)
{
    return MemoryRecord(section, DspGetBypassParameterForEffectInSection(section));
}

int DspEngine::DspGetBypassParameterForEffectInSection(int section) const
{
    const int model = ModelIndex(section);
    if (section >= kFirstStompSection && section <= kLastStompSection)
        return EngineTables::StompBypassParameter(model);
    if (section == EngineTables::kAmpSection)
        return EngineTables::AmpBypassParameter(model);
    return 0;
}

int DspEngine::DspGetCabIndexForAmpInSection(int section) const
{
    return EngineTables::AmpCabinetParameter(ModelIndex(section));
}

int DspEngine::DspGetMicIndexForAmpInSection(int section) const
{
    return EngineTables::AmpMicParameter(ModelIndex(section));
}

void DspEngine::DspSetTrimmingParameter(int section, int trim, float value)
{
    if (section == EngineTables::kAmpSection && std::isfinite(value))
        ModelBindings::SetAmpTrim(ModelIndex(section), SectionProxy(section), trim, value);
}

float DspEngine::DspGetTrimmingParameter(int section, int trim) const
{
    if (section != EngineTables::kAmpSection)
        return 0.0f;
    return ModelBindings::AmpTrim(ModelIndex(section), SectionProxy(section), trim).value_or(0.0f);
}

void DspEngine::bypassAmp()
{
    SelectAmp(Vorn::Dorvek::FX::TWMO::Engine::Amps(0));
}

void DspEngine::bypassCab()
{
    if (auto* cabinet = ModelBindings::As<CabinetModule>(SectionProxy(EngineTables::kCabinetSection)))
        cabinet->Model(Vorn::Dorvek::FX::TWMO::Cabinet::kModelBypass);
}

// Parameter dispatch and the per-model memory of control positions.

#include "Application/Sources/Engine/DspEngine.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Dorvek/FX/TWMO/Cabinet/TWMO_Cabinet_Module.h"

#include <algorithm>
#include <cmath>

namespace {
namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;
namespace Cabinet = Vorn::Dorvek::FX::TWMO::Cabinet;
using ModelBindings::RowKind;

bool IsStompSection(int section) { return section >= Chain::kSectionStomp1 && section <= Chain::kSectionStomp4; }

bool IsRigSection(int section) { return section >= Chain::kSectionStomp1 && section <= Chain::kSectionAmp; }

// Rows whose position carries the value itself (an index, a choice, a division entry, the
// amp's cabinet and microphone, a choice a controller steps through): their setters check
// what they get. Every other row maps a travel of 0 to 1, and a position beyond it (a
// preset from elsewhere, a controller, a typed value) reaches the model as the travel's
// end, while the stored position stays as it was given.
bool CarriesValue(const tParameterInfo& row, const ModelBindings::RowBinding& bound)
{
    return bound.kind == RowKind::Cabinet || bound.kind == RowKind::Microphone || bound.controllerSteps > 0 ||
           EngineParameterMapper::PassesPositionUnchanged(row);
}

float ModelValue(const tParameterInfo& row, const ModelBindings::RowBinding& bound, float position)
{
    const bool carried = CarriesValue(row, bound);
    return EngineParameterMapper::UIToDspValue(&row, carried ? position : std::clamp(position, 0.0f, 1.0f));
}

// The choice a controller's travel selects: the first k with position <= k / steps.
float ControllerStep(float position, int steps)
{
    for (int k = 1; k < steps; ++k)
        if (position <= static_cast<float>(k) / static_cast<float>(steps))
            return static_cast<float>(k - 1);
    return static_cast<float>(steps - 1);
}

// The keys of the render thread's queue.
constexpr std::size_t RowKey(int section, int parameter)
{
    return static_cast<std::size_t>(section * EngineTables::kMaxRows + parameter);
}
} // namespace

std::span<const tParameterInfo> DspEngine::RowsForSection(int section) const
{
    const int model = ModelIndex(section);
    return section == Chain::kSectionAmp ? AmpParameterRows(model) : StompParameterRows(model);
}

const ModelBindings::ModelBinding& DspEngine::BindingForSection(int section) const
{
    const int model = ModelIndex(section);
    return section == Chain::kSectionAmp ? ModelBindings::ForAmp(ProductCodes::AmpIndex{model})
                                         : ModelBindings::ForStomp(ProductCodes::StompIndex{model});
}

bool DspEngine::IsParameterAddressable(int section, int parameter) const
{
    return IsRigSection(section) && parameter >= 0 && parameter < static_cast<int>(RowsForSection(section).size());
}

DspEngine::OneParamsLast* DspEngine::MemoryRecord(int section, int parameter)
{
    if (!IsParameterAddressable(section, parameter) || parameter >= EngineTables::kMaxRows)
        return nullptr;
    const int model = ModelIndex(section);
    auto& list = section == Chain::kSectionAmp ? ampLastValues_[static_cast<size_t>(model)]
                                               : stompLastValues_[static_cast<size_t>(model)];
    return &list[static_cast<size_t>(parameter)];
}

void DspEngine::DspSetParameter(int section, int parameter, float position)
{
    SetParameter(section, parameter, position, Caller::MainThread);
}

void DspEngine::SetParameter(int section, int parameter, float position, Caller caller)
{
    if (!std::isfinite(position) || !IsParameterAddressable(section, parameter))
        return;

    touched_.store(true, std::memory_order_relaxed);
    currentPreset_.sections[static_cast<size_t>(section)].positions.Set(parameter, position);
    if (auto* record = MemoryRecord(section, parameter))
        record->Store(position);

    if (BindingForSection(section).Row(parameter).kind == RowKind::TiltSwitch) {
        // Only the application engine acts on it, by starting or stopping the sensor.
        if (caller == Caller::RenderThread) {
            accelerometerCheckPending_.store(true, std::memory_order_release);
            WakeMainThread();
        } else
            HostCheckAccelerometerActivation();
        return;
    }

    if (caller == Caller::RenderThread) {
        ApplyRow(section, parameter, position);
    } else if (MainHoldsChainLock()) {
        DrainPendingChanges(); // what was queued before comes first
        ApplyRow(section, parameter, position);
    } else {
        pending_.Post(RowKey(section, parameter));
    }
}

void DspEngine::DrainPendingChanges()
{
    pending_.Drain([this](std::size_t key) {
        if (key < kRowKeys) {
            const int section = static_cast<int>(key) / EngineTables::kMaxRows;
            const int parameter = static_cast<int>(key) % EngineTables::kMaxRows;
            // The section may hold another model by now: its own stored position applies.
            if (IsParameterAddressable(section, parameter))
                ApplyRow(section, parameter,
                         currentPreset_.sections[static_cast<size_t>(section)].positions.At(parameter));
        } else if (key == kTempoKey) {
            const float tempo = bpm_.load(std::memory_order_relaxed);
            metronome_.SetBpm(tempo);
            for (int s = Chain::kSectionStomp1; s <= Chain::kSectionStomp4; ++s)
                ApplyBpmInSection(s);
        } else if (key < kTunerKeys) {
            const int section = static_cast<int>(key - kTiltKeys);
            ApplyTiltInSlot(section, tiltBySection_[static_cast<size_t>(section)].load(std::memory_order_relaxed));
        } else {
            const std::size_t setting = key - kTunerKeys;
            ApplyTunerSetting(static_cast<TunerSetting>(setting),
                              tunerSettings_[setting].load(std::memory_order_relaxed));
        }
    });
}

void DspEngine::ApplyRow(int section, int parameter, float position)
{
    const tParameterInfo& row = RowsForSection(section)[static_cast<size_t>(parameter)];
    const ModelBindings::RowBinding bound = BindingForSection(section).Row(parameter);
    const float v = ModelValue(row, bound, position);
    switch (bound.kind) {
    case RowKind::Setter:
        if (bound.apply)
            bound.apply(SectionProxy(section), v);
        break;
    case RowKind::SetterThenTempo:
        if (bound.apply)
            bound.apply(SectionProxy(section), v);
        ApplyBpmInSection(section);
        break;
    case RowKind::TempoDivision: ApplyBpmInSection(section); break;
    case RowKind::Bypass:
        Bypass(section, v != 0.0f);
        if (section == Chain::kSectionAmp)
            Bypass(Chain::kSectionCabinet, v != 0.0f);
        break;
    case RowKind::Cabinet: {
        // The row counts the cabinets from 0; the cabinet's own numbers start after its bypass.
        const auto index = ModelBindings::WholeNumber(v);
        auto* cabinet = ModelIn<Cabinet::Module>(Chain::kSectionCabinet);
        if (index && *index >= 0 && *index < Cabinet::kModelCount - 1 && cabinet)
            cabinet->Model(static_cast<Cabinet::Models>(*index + 1));
        break;
    }
    case RowKind::Microphone: {
        const auto index = ModelBindings::WholeNumber(v);
        auto* cabinet = ModelIn<Cabinet::Module>(Chain::kSectionCabinet);
        if (index && *index >= 0 && *index < Cabinet::kMicCount && cabinet)
            cabinet->Mic(static_cast<Cabinet::Mics>(*index));
        break;
    }
    case RowKind::TiltSwitch:
    case RowKind::StoreOnly: break;
    }
}

bool DspEngine::TiltSwitchOnInSlot(int section) const
{
    const int row = BindingForSection(section).RowOfKind(RowKind::TiltSwitch);
    return row >= 0 && currentPreset_.sections[static_cast<size_t>(section)].positions.At(row) != 0.0f;
}

int DspEngine::RowForControl(int section, int control) const
{
    if (section != Chain::kSectionAmp)
        return control;
    const int model = ModelIndex(section);
    switch (control) {
    case kAmpBypassControl: return EngineTables::AmpBypassParameter(model);
    case kAmpCabinetControl: return EngineTables::AmpCabinetParameter(model);
    case kAmpMicrophoneControl: return EngineTables::AmpMicParameter(model);
    default: return control;
    }
}

void DspEngine::OnMidiDspParameterUpdate(int section, int parameter, float position)
{
    if (!std::isfinite(position))
        return;
    // The bound control is addressed as the interface addresses it.
    parameter = RowForControl(section, parameter);
    if (!IsParameterAddressable(section, parameter))
        return;

    if (parameter == 0)
        for (int slot = Chain::kSectionStomp1; slot <= Chain::kSectionStomp4; ++slot)
            if (TiltSwitchOnInSlot(slot))
                return; // the pedal follows the tilt, not the controller

    if (GetParameterStateType(section, parameter) != 0)
        position = position > 0.5f ? 1.0f : 0.0f;
    if (const int steps = BindingForSection(section).Row(parameter).controllerSteps; steps > 1)
        position = ControllerStep(position, steps);
    if (parameter == DspGetBypassParameterForEffectInSection(section))
        position = 1.0f - position;
    SetParameter(section, parameter, position, Caller::RenderThread);
}

int DspEngine::DspGetParametersCount(int section, int model) const
{
    if (model == -1)
        model = ModelIndex(section);
    return section == Chain::kSectionAmp ? EngineTables::AmpParametersCount(model)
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
    if (parameter == DspGetBypassParameterForEffectInSection(section) || !retainSettings_)
        return factory;
    OneParamsLast* record = MemoryRecord(section, parameter);
    if (!record)
        return factory;
    if (!record->set.load(std::memory_order_relaxed))
        record->Store(factory);
    return record->value.load(std::memory_order_relaxed);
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
    if (IsStompSection(section))
        return EngineTables::StompBypassParameter(model);
    if (section == Chain::kSectionAmp)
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
    // A direct call under the chain lock: the trim's getter reads the amp back at once.
    if (section != Chain::kSectionAmp || !std::isfinite(value))
        return;
    const auto& binding = BindingForSection(section);
    if (!binding.setTrim)
        return;
    ChainLock lock(*this);
    binding.setTrim(SectionProxy(section), trim, value);
}

float DspEngine::DspGetTrimmingParameter(int section, int trim) const
{
    if (section != Chain::kSectionAmp)
        return 0.0f;
    const auto& binding = BindingForSection(section);
    return binding.trim ? binding.trim(SectionProxy(section), trim).value_or(0.0f) : 0.0f;
}

void DspEngine::bypassAmp()
{
    // Replaces the amp: the render must not be running it meanwhile.
    ChainLock lock(*this);
    DrainPendingChanges();
    SelectAmp(Chain::kAmpNone);
}

void DspEngine::bypassCab()
{
    if (auto* cabinet = ModelIn<Cabinet::Module>(Chain::kSectionCabinet))
        cabinet->Model(Cabinet::kModelBypass);
}

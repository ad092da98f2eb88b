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

// Relies on the chain numbering its sections without a gap from the first stomp to the amp.
// SectionRows uses it as the guard in front of its array access.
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

// Converts a stored position to the value a setter takes. A travel of 1.3 is clamped and converts
// as 1.0, while a cabinet index of 7 goes through as 7; clamping it too would turn every index
// above 1 into 1.
float ModelValue(const tParameterInfo& row, const ModelBindings::RowBinding& bound, float position)
{
    const bool carried = CarriesValue(row, bound);
    return EngineParameterMapper::UIToDspValue(&row, carried ? position : std::clamp(position, 0.0f, 1.0f));
}

// The choice a controller's travel selects: the first k with position <= k / steps.
float ControllerStep(float position, int steps)
{
    // With 4 steps, 0.25 still gives choice 0, 0.26 gives 1 and 0.75 gives 2. A position at or
    // below 0 also gives 0.
    for (int k = 1; k < steps; ++k)
        if (position <= static_cast<float>(k) / static_cast<float>(steps))
            return static_cast<float>(k - 1);
    // Whatever lies above the last boundary lands here, so 0.8 of 4 steps gives 3, and a position
    // beyond 1 cannot select a choice past the end.
    return static_cast<float>(steps - 1);
}

// The keys of the render thread's queue.
constexpr std::size_t RowKey(int section, int parameter)
{
    // DrainPendingChanges takes the key apart again by division and remainder, so the parameter
    // must stay below kMaxRows; a larger one would read back as a row of the next section.
    return static_cast<std::size_t>(section * EngineTables::kMaxRows + parameter);
}
} // namespace

const ModelRows& DspEngine::SectionRows(int section) const
{
    if (!IsRigSection(section))
        return NoModelRows();
    // The acquire pairs with the release in HoldRowsOf, so the render thread sees a complete table
    // behind the pointer. The pointers start out null, so a rig section needs its first HoldRowsOf
    // before anything asks for its rows.
    return *sectionRows_[static_cast<size_t>(section)].load(std::memory_order_acquire);
}

// Only the table's address is kept, so the table has to outlive its use here. The section indexes
// the array unchecked and must be a rig section.
void DspEngine::HoldRowsOf(int section, int model)
{
    const ModelRows& rows = section == Chain::kSectionAmp ? RowsOfAmp(model) : RowsOfStomp(model);
    sectionRows_[static_cast<size_t>(section)].store(&rows, std::memory_order_release);
}

// The handle carries the table of the model held at this moment. One kept across a model change
// still names the old model's row, so resolve again after a selection.
RowHandle DspEngine::Resolve(RowRef ref) const
{
    const ModelRows& rows = SectionRows(ref.section);
    return {ref.section, rows.RowNamed(ref.row), &rows};
}

RowHandle DspEngine::RowAt(int section, int row) const
{
    const ModelRows& rows = SectionRows(section);
    return {section, rows.Holds(row) ? row : -1, &rows};
}

DspEngine::OneParamsLast* DspEngine::LastPosition(const RowHandle& row)
{
    // A handle that misses is turned away before its model number is used as an index.
    if (!row || row.row >= EngineTables::kMaxRows)
        return nullptr;
    // The memory is kept by model, not by section: the same stomp in two slots shares one set of
    // last positions, and the slot set last wins.
    auto& list = row.model->amp ? ampLastValues_[static_cast<size_t>(row.model->model)]
                                : stompLastValues_[static_cast<size_t>(row.model->model)];
    return &list[static_cast<size_t>(row.row)];
}

float DspEngine::FactoryPosition(const RowHandle& row) const
{
    return row ? EngineParameterMapper::DefaultAsUIValue(&row.Info()) : 0.0f;
}

void DspEngine::SetRow(const RowHandle& row, float position) { SetParameter(row, position, Caller::MainThread); }

void DspEngine::DspSetParameter(int section, int parameter, float position)
{
    SetParameter(RowAt(section, parameter), position, Caller::MainThread);
}

void DspEngine::SetParameter(const RowHandle& row, float position, Caller caller)
{
    // Checked before anything is stored, so a NaN reaches neither the preset nor the model's
    // memory.
    if (!std::isfinite(position) || !row)
        return;

    touched_.store(true, std::memory_order_relaxed);
    // Stored before the row is queued or applied: the queue carries only a key, and the drain
    // reads the position from here.
    currentPreset_.sections[static_cast<size_t>(row.section)].positions.Set(row.row, position);
    if (auto* record = LastPosition(row))
        record->Store(position);

    if (row.Binding().kind == RowKind::TiltSwitch) {
        // Only the application engine acts on it, by starting or stopping the sensor.
        if (caller == Caller::RenderThread) {
            // The flag is raised before the wake, so the main thread finds it set when it comes to
            // look.
            accelerometerCheckPending_.store(true, std::memory_order_release);
            WakeMainThread();
        } else
            HostCheckAccelerometerActivation();
        return;
    }

    if (caller == Caller::RenderThread) {
        ApplyRow(row, position);
    } else if (MainHoldsChainLock()) {
        DrainPendingChanges(); // what was queued before comes first
        ApplyRow(row, position);
    } else {
        pending_.Post(RowKey(row.section, row.row));
    }
}

void DspEngine::DrainPendingChanges()
{
    // Each key is only a reminder that something changed; its value is read now. A knob moved to
    // 0.3 and then 0.7 before the next block is applied once, at 0.7.
    pending_.Drain([this](std::size_t key) {
        if (key < kRowKeys) {
            const int section = static_cast<int>(key) / EngineTables::kMaxRows;
            const int parameter = static_cast<int>(key) % EngineTables::kMaxRows;
            // The section may hold another model by now: its own stored position applies.
            if (const RowHandle row = RowAt(section, parameter))
                ApplyRow(row, currentPreset_.sections[static_cast<size_t>(section)].positions.At(parameter));
        } else if (key == kTempoKey) {
            const float tempo = bpm_.load(std::memory_order_relaxed);
            metronome_.SetBpm(tempo);
            for (int s = Chain::kSectionStomp1; s <= Chain::kSectionStomp4; ++s)
                ApplyBpmInSection(s);
        } else if (key < kTunerKeys) {
            // Tilt keys follow the tempo key directly, one for each section, so the distance from
            // kTiltKeys is the section number.
            const int section = static_cast<int>(key - kTiltKeys);
            ApplyTiltInSlot(section, tiltBySection_[static_cast<size_t>(section)].load(std::memory_order_relaxed));
        } else {
            const std::size_t setting = key - kTunerKeys;
            ApplyTunerSetting(static_cast<TunerSetting>(setting),
                              tunerSettings_[setting].load(std::memory_order_relaxed));
        }
    });
}

// Expects the position to be stored already, since a division row hands its value to no setter. A
// row whose binding has no setter is passed over quietly.
void DspEngine::ApplyRow(const RowHandle& row, float position)
{
    const int section = row.section;
    const ModelBindings::RowBinding bound = row.Binding();
    const float v = ModelValue(row.Info(), bound, position);
    switch (bound.kind) {
    case RowKind::Setter:
        if (bound.apply)
            bound.apply(SectionProxy(section), v);
        break;
    case RowKind::SetterThenTempo:
        if (bound.apply)
            bound.apply(SectionProxy(section), v);
        // Comes after the setter, so the tempo is applied on top of whatever the setter changed.
        ApplyBpmInSection(section);
        break;
    case RowKind::TempoDivision: ApplyBpmInSection(section); break;
    case RowKind::Bypass:
        Bypass(section, v != 0.0f);
        // The cabinet section follows the amp's bypass, in both directions.
        if (section == Chain::kSectionAmp)
            Bypass(Chain::kSectionCabinet, v != 0.0f);
        break;
    case RowKind::Cabinet: {
        // The row counts the cabinets from 0; the cabinet's own numbers start after its bypass.
        const auto index = ModelBindings::WholeNumber(v);
        auto* cabinet = ModelIn<Cabinet::Module>(Chain::kSectionCabinet);
        // Row value 3 selects cabinet number 4. The limit is one below kModelCount because of that
        // shift; a value outside it, or one that yields no whole number, leaves the current
        // cabinet in place.
        if (index && *index >= 0 && *index < Cabinet::kModelCount - 1 && cabinet)
            cabinet->Model(static_cast<Cabinet::Models>(*index + 1));
        break;
    }
    case RowKind::Microphone: {
        const auto index = ModelBindings::WholeNumber(v);
        auto* cabinet = ModelIn<Cabinet::Module>(Chain::kSectionCabinet);
        // Microphones have no bypass entry in front, so the row value is used without a shift.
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
    // A negative row means the model has no tilt switch, which counts as off.
    const int row = SectionRows(section).tiltRow;
    return row >= 0 && currentPreset_.sections[static_cast<size_t>(section)].positions.At(row) != 0.0f;
}

void DspEngine::OnMidiDspParameterUpdate(int section, int parameter, float position)
{
    // SetParameter's own check would come too late: the comparisons below would already have
    // turned a NaN into an ordinary switch state or choice.
    if (!std::isfinite(position))
        return;
    // The bound control is addressed as the screens address it.
    const RowHandle row = Resolve({section, parameter});
    if (!row)
        return;

    if (row.row == 0)
        for (int slot = Chain::kSectionStomp1; slot <= Chain::kSectionStomp4; ++slot)
            if (TiltSwitchOnInSlot(slot))
                return; // the pedal follows the tilt, not the controller

    if (row.Info().isTwoState)
        position = position > 0.5f ? 1.0f : 0.0f;
    if (const int steps = row.Binding().controllerSteps; steps > 1)
        position = ControllerStep(position, steps);
    // Inverted after the switch is squared up: a controller at 0.8 becomes 1, then 0, which is not
    // bypassed. Controller up therefore means effect on.
    if (row.row == DspGetBypassParameterForEffectInSection(section))
        position = 1.0f - position;
    SetParameter(row, position, Caller::RenderThread);
}

int DspEngine::DspGetParametersCount(int section, int model) const
{
    // -1 asks for the model the section holds now. Any other number is read as an amp or a stomp
    // depending on the section.
    if (model == -1)
        model = ModelIndex(section);
    return section == Chain::kSectionAmp ? EngineTables::AmpParametersCount(model)
                                         : EngineTables::StompParametersCount(model);
}

float DspEngine::DspGetFactoryParameter(int section, int parameter) const
{
    return FactoryPosition(RowAt(section, parameter));
}

// The position a row should start from when its model is selected. A knob last left at 0.8 returns
// 0.8, but the bypass ignores that memory and starts at its factory position.
float DspEngine::DspGetDefaultParameter(int section, int parameter)
{
    const RowHandle row = RowAt(section, parameter);
    if (!row)
        return 0.0f;
    const float factory = FactoryPosition(row);
    if (parameter == DspGetBypassParameterForEffectInSection(section) || !retainSettings_)
        return factory;
    OneParamsLast* record = LastPosition(row);
    if (!record)
        return factory;
    // The first request seeds the memory with the factory position, which is why this getter is
    // not const.
    if (!record->set.load(std::memory_order_relaxed))
        record->Store(factory);
    return record->value.load(std::memory_order_relaxed);
}

const tParameterInfo* DspEngine::GetParamDataForSection(int section, int parameter) const
{
    const RowHandle row = RowAt(section, parameter);
    return row ? &row.Info() : nullptr;
}

int DspEngine::GetParameterStateType(int section, int parameter) const
{
    const tParameterInfo* row = GetParamDataForSection(section, parameter);
    return row && row->isTwoState ? 1 : 0;
}

DspEngine::OneParamsLast* DspEngine::DspGetLastForParameter(int section, int parameter)
{
    return LastPosition(RowAt(section, parameter));
}

DspEngine::OneParamsLast* DspEngine::DspGetLastForBypass(int section)
{
    return DspGetLastForParameter(section, DspGetBypassParameterForEffectInSection(section));
}

int DspEngine::DspGetBypassParameterForEffectInSection(int section) const
{
    // 0 for a model without one, as the preset files have always had it.
    return std::max(SectionRows(section).bypassRow, 0);
}

int DspEngine::DspGetCabIndexForAmpInSection(int section) const
{
    return section == Chain::kSectionAmp ? SectionRows(section).cabinetRow : -1;
}

int DspEngine::DspGetMicIndexForAmpInSection(int section) const
{
    return section == Chain::kSectionAmp ? SectionRows(section).microphoneRow : -1;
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
    // 0 stands for a model without trims as well as for a trim that gives no value, so it cannot
    // be told from a real trim of 0.
    return binding.trim ? binding.trim(SectionProxy(section), trim).value_or(0.0f) : 0.0f;
}

void DspEngine::bypassAmp()
{
    // Replaces the amp: the render must not be running it meanwhile.
    ChainLock lock(*this);
    // Queued rows are applied while the amp they belong to is still in the chain; left until after
    // SelectAmp, they would be applied with that amp gone.
    DrainPendingChanges();
    SelectAmp(Chain::kAmpNone);
}

void DspEngine::bypassCab()
{
    // Selects the cabinet's own bypass model instead of switching the section's bypass, and does
    // nothing when the section holds no cabinet module.
    if (auto* cabinet = ModelIn<Cabinet::Module>(Chain::kSectionCabinet))
        cabinet->Model(Cabinet::kModelBypass);
}

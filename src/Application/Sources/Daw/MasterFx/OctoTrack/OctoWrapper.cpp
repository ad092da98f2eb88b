/*
 * Runs the eight-track master effects: two sends with a choice of eight effects, a three-band EQ
 * and a compressor. A change made on the main thread is stored by the base class, reaches
 * ApplyToModule and is queued under its row number; DspProcess drains the queue on the render
 * thread and sets the module there. Beside this, a manager for each send remembers the settings of
 * its effects, and choosing another effect sends four more changes through the same path. The
 * manager's selection must therefore be right before a whole set of rows is written.
 */
#include "Application/Sources/Daw/MasterFx/OctoTrack/OctoWrapper.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Application/Sources/Daw/MasterFx/MasterFxProperties.h"
#include "Platform/Defaults/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace OctoTrack {

// The row numbers of one send. RowsOf fills them by position, so the order of the fields matters.
struct OctoWrapper::SendRows {
    int active, input, mix, output, adjust, effect;
};

namespace {

using namespace MasterFxProperties;
using Slot = MasterEffectParamManager::Slot;
namespace Fx = Vorn::Dorvek::FX::TWMO;

constexpr int kTrackRows = 5;
constexpr int kFirstSendRow = 5;
constexpr int kRowsPerSend = 6;

// The values after 27 count on to 31 and have to match the places in cParamsMapping.
enum Row : int {
    kMasterEqOn = 17,
    kFirstBandRow = 18, // frequency, Q and gain of bands 0, 1 and 2
    kMasterCompressorOn = 27,
    kMasterCompressorRatio,
    kMasterCompressorRelease,
    kMasterCompressorThreshold,
    kMasterCompressorMakeup,
};

// Parallel to cParamsMapping. The track rows are null because their values live on the tracks; the
// base class follows a pointer only after checking for a master row, so a null further down would
// crash.
const std::array<const juce::Identifier*, kParameterCount> cParamsProperty = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    &cParam_masterSend0Active,
    &cParam_masterSend0Input,
    &cParam_masterSend0Mix,
    &cParam_masterSend0Output,
    &cParam_masterSend0Adjust,
    &cParam_masterSend0Effect,
    &cParam_masterSend1Active,
    &cParam_masterSend1Input,
    &cParam_masterSend1Mix,
    &cParam_masterSend1Output,
    &cParam_masterSend1Adjust,
    &cParam_masterSend1Effect,
    &cParam_masterEqOn,
    &cParam_masterEqBand0_F,
    &cParam_masterEqBand0_Q,
    &cParam_masterEqBand0_Gain,
    &cParam_masterEqBand1_F,
    &cParam_masterEqBand1_Q,
    &cParam_masterEqBand1_Gain,
    &cParam_masterEqBand2_F,
    &cParam_masterEqBand2_Q,
    &cParam_masterEqBand2_Gain,
    &cParam_masterCompressorOn,
    &cParam_masterCompressorRatio,
    &cParam_masterCompressorRelease,
    &cParam_masterCompressorThreshold,
    &cParam_masterCompressorMakeup,
};

constexpr const char* cSendManagerElements[OctoWrapper::kSends] = {"octotrack_send_manager_0",
                                                                   "octotrack_send_manager_1"};

// The send a row belongs to, or -1.
int SendOfRow(int index)
{
    if (index < kFirstSendRow || index >= kFirstSendRow + OctoWrapper::kSends * kRowsPerSend)
        return -1;
    // Row 10 gives (10 - 5) / 6 = 0 and row 11 gives 1; row 17 has already been turned away.
    return (index - kFirstSendRow) / kRowsPerSend;
}

int EffectOfValue(float value)
{
    // Rounded, not cut off, so a value that conversion left at 2.999 still means effect 3.
    return std::clamp(static_cast<int>(std::lround(value)), 0, MasterEffectParamManager::kEffects - 1);
}

// Takes the default straight from the row, without a bounds check. An adjust row needs
// GetFactoryParameter or the effect's own row instead.
float FactoryPosition(int index)
{
    return EngineParameterMapper::DefaultAsUIValue(&cParamsMapping[static_cast<std::size_t>(index)]);
}

// The older text keeps the sends' elements beside its master-effects element or inside it.
bool FindSendManagerElement(std::string_view text, const char* name, CXText::XmlChunk& element)
{
    const CXText::XmlChunk document(text);
    const CXText::XmlChunk wanted{std::string_view(name)};
    return document.get_name_index(&wanted, &element, nullptr) ||
           document.chunkOf("tonewellmasterfx").get_name_index(&wanted, &element, nullptr);
}

} // namespace

const OctoWrapper::SendRows& OctoWrapper::RowsOf(int send)
{
    static constexpr SendRows rows[kSends] = {{5, 6, 7, 8, 9, 10}, {11, 12, 13, 14, 15, 16}};
    return rows[send == 0 ? 0 : 1];
}

OctoWrapper::OctoWrapper(const Vorn::DAW::Project::Item& item, const Platform::UserDefaults& defaults)
    : MasterFxTableAdapter(item, MasterFxTable{cParamsMapping, cParamsName, cParamsProperty, kTrackRows}),
      defaults_(defaults)
{
    LoadDefaultsIntoParamManager();
}

const tParameterInfo* OctoWrapper::ParamInfoForMasterAdjust(int effect)
{
    if (effect < 0 || effect >= MasterEffectParamManager::kEffects)
        return nullptr;
    return &cAdjustMapping[static_cast<std::size_t>(effect)];
}

float OctoWrapper::GetFactoryParameter(int index) const
{
    // What an adjust position means depends on the effect, so its factory position is that of the
    // factory effect: effect 2 for send 0 and 5 for send 1, whichever is selected now.
    for (int send = 0; send < kSends; ++send) {
        const SendRows& rows = RowsOf(send);
        if (index == rows.adjust) {
            const int effect = static_cast<int>(cParamsMapping[static_cast<std::size_t>(rows.effect)].defaultValue);
            return EngineParameterMapper::DefaultAsUIValue(ParamInfoForMasterAdjust(effect));
        }
    }
    return MasterFxTableAdapter::GetFactoryParameter(index);
}

MasterEffectParamManager::Records OctoWrapper::FactoryRecords() const
{
    // The send-1 rows carry the same factory settings as the send-0 rows.
    const SendRows& rows = RowsOf(0);
    MasterEffectParamManager::Records records{};
    for (int e = 0; e < MasterEffectParamManager::kEffects; ++e) {
        auto& record = records[static_cast<std::size_t>(e)];
        record[Slot::kInput] = FactoryPosition(rows.input);
        record[Slot::kMix] = FactoryPosition(rows.mix);
        record[Slot::kAdjust] = EngineParameterMapper::DefaultAsUIValue(ParamInfoForMasterAdjust(e));
        record[Slot::kOutput] = FactoryPosition(rows.output);
    }
    return records;
}

void OctoWrapper::LoadDefaultsIntoParamManager()
{
    const auto records = FactoryRecords();
    for (auto& manager : managers_) {
        manager.SetRecords(records);
        // Leaves the last effect selected, so ApplyDefaults has to select the factory effects
        // afterwards.
        manager.SelectEffect(MasterEffectParamManager::kEffects - 1);
    }
}

void OctoWrapper::SelectEffectsOfPositions(float send0Effect, float send1Effect)
{
    const float positions[kSends] = {send0Effect, send1Effect};
    for (int send = 0; send < kSends; ++send) {
        const auto* row = ParamInfo(RowsOf(send).effect);
        // Converted just as SetParameter does it, so ApplyToModule later finds the same effect and
        // restores nothing.
        managers_[static_cast<std::size_t>(send)].SelectEffect(
            EffectOfValue(EngineParameterMapper::UIToDspValue(row, positions[send])));
    }
}

void OctoWrapper::ReloadFromItem()
{
    // Must come first. The reload writes rows 6 to 9 before the effect in row 10, so under an old
    // selection the stored positions would land in another effect's record, and the change of
    // effect would then overwrite them.
    SelectEffectsOfPositions(GetParameter(RowsOf(0).effect), GetParameter(RowsOf(1).effect));
    MasterFxTableAdapter::ReloadFromItem();
}

void OctoWrapper::ApplyDefaults()
{
    LoadDefaultsIntoParamManager();
    // The factory settings are then remembered for the factory effects, not for the effect
    // the managers happen to hold.
    SelectEffectsOfPositions(GetFactoryParameter(RowsOf(0).effect), GetFactoryParameter(RowsOf(1).effect));
    MasterFxTableAdapter::ApplyDefaults();
}

void OctoWrapper::ApplySelectedRecord(int send)
{
    const SendRows& rows = RowsOf(send);
    // A copy, because SetParameter writes back into the selected record through ApplyToModule.
    const auto record = managers_[static_cast<std::size_t>(send)].SelectedRecord();
    SetParameter(rows.input, record[Slot::kInput]);
    SetParameter(rows.mix, record[Slot::kMix]);
    SetParameter(rows.adjust, record[Slot::kAdjust]);
    SetParameter(rows.output, record[Slot::kOutput]);
}

void OctoWrapper::RestorePreviousParams(int send)
{
    // Without a stored number the settings are retained.
    const bool retain = defaults_.HoldsNumber("retainSettings") ? defaults_.BoolForKey("retainSettings") : true;
    if (retain) {
        ApplySelectedRecord(send);
        return;
    }
    const SendRows& rows = RowsOf(send);
    // The adjust default belongs to the newly selected effect. These calls also overwrite what was
    // remembered for it.
    const int effect = managers_[static_cast<std::size_t>(send)].SelectedEffect();
    SetParameter(rows.input, FactoryPosition(rows.input));
    SetParameter(rows.output, FactoryPosition(rows.output));
    SetParameter(rows.mix, FactoryPosition(rows.mix));
    SetParameter(rows.adjust, EngineParameterMapper::DefaultAsUIValue(ParamInfoForMasterAdjust(effect)));
}

void OctoWrapper::ApplyToModule(int index, float position, float value)
{
    const int send = SendOfRow(index);
    if (send >= 0) {
        const SendRows& rows = RowsOf(send);
        auto& manager = managers_[static_cast<std::size_t>(send)];
        if (index == rows.effect) {
            const int effect = EffectOfValue(value);
            pending_.Post(static_cast<std::size_t>(index), static_cast<float>(effect));
            // Choosing the effect already selected leaves its settings alone. For another, the
            // selection changes first because RestorePreviousParams reads it; the rows it sets are
            // never the effect row, so the nested calls end there.
            if (effect != manager.SelectedEffect()) {
                manager.SelectEffect(effect);
                RestorePreviousParams(send);
            }
            return;
        }
        // Remembers the position from 0 to 1, not the converted value, so that it can go through
        // SetParameter again. The active switch has no slot and is just queued.
        if (index == rows.input)
            manager.SelectedRecord()[Slot::kInput] = position;
        else if (index == rows.mix)
            manager.SelectedRecord()[Slot::kMix] = position;
        else if (index == rows.adjust)
            manager.SelectedRecord()[Slot::kAdjust] = position;
        else if (index == rows.output)
            manager.SelectedRecord()[Slot::kOutput] = position;
    }
    pending_.Post(static_cast<std::size_t>(index), value);
}

void OctoWrapper::ApplyOnRenderThread(std::size_t key, float value) noexcept
{
    // Relies on DspProcess having found a module before it drains the queue.
    auto& m = *module_;
    const int index = static_cast<int>(key);
    if (const int send = SendOfRow(index); send >= 0) {
        const SendRows& rows = RowsOf(send);
        Fx::OctoTrack::Send& target = send == 0 ? m.A : m.B;
        if (index == rows.active)
            target.Active(value != 0.0f);
        else if (index == rows.input)
            target.Input(value);
        else if (index == rows.mix)
            target.Mix(value);
        else if (index == rows.output)
            target.Output(value);
        else if (index == rows.adjust)
            target.Adjust(value);
        else
            target.Effect(static_cast<Fx::OctoTrack::Send::EffectID>(EffectOfValue(value)));
        return;
    }
    if (index >= kFirstBandRow && index < kMasterCompressorOn) {
        Fx::ParametricEq::Stereo* band = nullptr;
        // Row 22 gives (22 - 18) / 3 = band 1 with remainder 1, its Q.
        if (!m.GetMasterEq().GetBand(static_cast<unsigned>((index - kFirstBandRow) / 3), band))
            return;
        switch ((index - kFirstBandRow) % 3) {
        case 0: band->F(value); break;
        case 1: band->Q(value); break;
        default: band->Gain(value); break;
        }
        return;
    }
    auto& compressor = m.GetMasterCompressor();
    switch (index) {
    case kMasterEqOn: m.MasterEqActive(value != 0.0f); break;
    case kMasterCompressorOn: m.MasterCompressorActive(value != 0.0f); break;
    case kMasterCompressorRatio: compressor.Compression(value); break;
    case kMasterCompressorRelease: compressor.Release(value); break;
    case kMasterCompressorThreshold: compressor.Threshold(value); break;
    case kMasterCompressorMakeup: compressor.MakeUpGain(value); break;
    default: break;
    }
}

void OctoWrapper::Initialize()
{
    // A new module receives none of the item's positions here; they arrive through the queue, for
    // instance after ReloadFromItem.
    module_ = std::make_unique<Fx::OctoMasterFx::Module>();
    module_->Initialize();
    module_->SetSampleRate(44100.0f);
    module_->SetMaxBufferSize(1024);
    module_->Reset();
    // Audio is stopped: the module is set directly.
    module_->A.SetBPM(120.0f);
    module_->B.SetBPM(120.0f);
    // No row controls the attack, so it is set here.
    module_->GetMasterCompressor().Attack(1.0f);
}

void OctoWrapper::SetMaxBufferSize(int frames)
{
    if (module_)
        module_->SetMaxBufferSize(frames);
}

void OctoWrapper::SetBPM(float bpm)
{
    tempo_.store(bpm, std::memory_order_relaxed);
    // Raised after the tempo is stored, with release order, so the render thread that sees the
    // flag also sees the tempo.
    tempoChanged_.store(true, std::memory_order_release);
}

void OctoWrapper::DspProcess(const float** in, float** out, int frames) noexcept
{
    // Returns before the queue is touched, so changes made before Initialize stay waiting for the
    // module.
    if (!module_) {
        std::fill_n(out[0], frames, 0.0f);
        std::fill_n(out[1], frames, 0.0f);
        return;
    }
    pending_.Drain([this](std::size_t key, float value) { ApplyOnRenderThread(key, value); });
    // The flag is cleared before the tempo is read: a SetBPM in between raises it again, and the
    // next block picks up the newer tempo.
    if (tempoChanged_.exchange(false, std::memory_order_acquire)) {
        const float bpm = tempo_.load(std::memory_order_relaxed);
        module_->A.SetBPM(bpm);
        module_->B.SetBPM(bpm);
    }
    module_->Process(in, out, frames);
}

bool OctoWrapper::DspAtRest() const noexcept
{
    // Without a module the block is silence.
    return !module_ || (pending_.Empty() && !tempoChanged_.load(std::memory_order_acquire) && module_->IsAtRest());
}

float OctoWrapper::GetMeterCompressorGR() const { return module_ ? module_->GetMasterCompressorSmoothedGR() : 1.0f; }

bool OctoWrapper::LoadFromOldXml(std::string_view text)
{
    // A text the master part refuses (none, or of a later version) changes nothing at all.
    if (!LoadQuattroParametersFromOldXml(text))
        return false;
    const auto factory = FactoryRecords();
    for (int send = 0; send < kSends; ++send) {
        CXText::XmlChunk element;
        // Without its element a send keeps what the master part just gave it.
        if (!FindSendManagerElement(text, cSendManagerElements[send], element))
            continue;
        auto& manager = managers_[static_cast<std::size_t>(send)];
        manager.LoadFromXml(element, factory);
        // The send plays the effect it remembers, with that effect's remembered settings.
        const int effectRow = RowsOf(send).effect;
        // The manager holds an effect number while SetParameter wants a position, hence the
        // conversion. As the manager has this effect selected already, the call restores nothing,
        // and the remembered settings have to be applied separately below, whatever retainSettings
        // says.
        SetParameter(effectRow, EngineParameterMapper::DisplayToUIValue(ParamInfo(effectRow),
                                                                        static_cast<float>(manager.SelectedEffect())));
        ApplySelectedRecord(send);
    }
    return true;
}

} // namespace OctoTrack

// The mixer's vocabulary: per-track accessors on the track records (each a property of the
// track's item, written without undo), the drums channel's accessors, the numbered mixer
// parameters shared with the master effects, their display texts, and solo.

#include "Application/Sources/Daw/DawMultiTrax.h"

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Application/Sources/Daw/MixerRows.h"
#include "Application/Sources/Daw/Nodes/ChannelTypes.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"

#include <algorithm>

namespace Ids = Vorn::DAW::ProjectIds;
namespace Values = Vorn::DAW::Utilities;

namespace {

using namespace MixerRows;

float asFloat(const juce::var& value) { return static_cast<float>(Values::readDouble(value)); }

} // namespace

// ---------------------------------------------------------------- a track

float DawMultiTrax::DawTrack::floatProperty(const juce::Identifier& name) const { return asFloat(GetProperty(name)); }

bool DawMultiTrax::DawTrack::flagProperty(const juce::Identifier& name) const
{
    // Flags are stored as booleans in some places and as 0 or 1 in others (DefaultProject writes
    // recButton as 1 and fxButton as true), so the value is read as a number and compared with
    // zero.
    return Values::readInt(GetProperty(name)) != 0;
}

void DawMultiTrax::DawTrack::SetSolo(bool solo)
{
    // The flag has to be written first: SoloButtonPressed works from the soloButton stored on the
    // channel items and is not told which track changed.
    SetProperty(Ids::soloButton, solo);
    if (owner != nullptr)
        owner->SoloButtonPressed();
}

float DawMultiTrax::DawTrack::Level() const { return node != nullptr ? node->getMeterValue(0) : 0.0f; }

bool DawMultiTrax::DawTrack::LevelClips() const { return node != nullptr && node->isClipped(); }

// Makes the erasure an undo step of its own. The transaction is opened before RemoveClips, which
// opens none itself, so its removals do not join whatever edit came before.
void DawMultiTrax::DawTrack::EraseAudio()
{
    if (node == nullptr)
        return;
    if (auto* project = node->getItem().getProject())
        project->newTransaction("Erase clips");
    RemoveClips();
}

// Empties the track's item, whatever type its children have. Without a project the removal still
// happens, but it cannot be undone.
void DawMultiTrax::DawTrack::RemoveClips()
{
    if (nodeUid < 0 || node == nullptr)
        return;
    auto* project = node->getItem().getProject();
    auto& tree = node->getItem().getNode();
    // Taken from the end, so the index stays valid as the list shrinks: three children go as 2, 1,
    // 0. An undo then puts them back in their old order.
    while (tree.getNumChildren() > 0)
        tree.removeChild(tree.getNumChildren() - 1, project != nullptr ? project->getUndoManager() : nullptr);
}

// ---------------------------------------------------------------- the drums channel

bool DawMultiTrax::DawDrumsTrack::IsSolo() const { return record != nullptr && record->IsSolo(); }

// Goes through the record's own SetSolo rather than writing the property, because that call also
// recomputes which channels the solo silences.
void DawMultiTrax::DawDrumsTrack::SetSolo(bool solo)
{
    if (record != nullptr)
        record->SetSolo(solo);
}

bool DawMultiTrax::DawDrumsTrack::IsMute() const { return record != nullptr && record->IsMute(); }

// Needs no solo pass afterwards: SoloButtonPressed looks only at soloButton and keeps its result
// in a separate property.
void DawMultiTrax::DawDrumsTrack::SetMute(bool mute)
{
    if (record != nullptr)
        record->SetMute(mute);
}

void DawMultiTrax::DawDrumsTrack::SetVolume(float value)
{
    if (record != nullptr)
        record->SetVolume(value);
}

float DawMultiTrax::DawDrumsTrack::GetVolume() const { return record != nullptr ? record->Volume() : 0.0f; }

// Sent through the numbered parameters, which write auxFader1 on the record at this index. An
// index outside the records is dropped there.
void DawMultiTrax::DawDrumsTrack::SetSend1(float value)
{
    if (owner != nullptr)
        owner->SetMasterParam(index, kSend1, value);
}

float DawMultiTrax::DawDrumsTrack::GetSend1() const
{
    return owner != nullptr ? owner->GetMasterParam(index, kSend1) : 0.0f;
}

// The second send belongs to the drums channel only when it is record 8, where the mixer
// parameters address it.
void DawMultiTrax::DawDrumsTrack::SetSend2(float value)
{
    if (owner != nullptr && index == kDrumsRecord)
        owner->SetMasterParam(kDrumsRecord, kSend2, value);
}

float DawMultiTrax::DawDrumsTrack::GetSend2() const
{
    if (owner == nullptr || index != kDrumsRecord)
        return 0.0f;
    // Mirrors where SetSend2 puts the value: on the record when IsOctoTrack holds, otherwise in
    // the master effects, where trackPropertyOf has no track property for the second send.
    if (owner->masterFx_->IsOctoTrack())
        return owner->Track(kDrumsRecord).floatProperty(Ids::auxFader2);
    return owner->masterFx_->GetParameter(kSend2);
}

void DawMultiTrax::DawDrumsTrack::SetEqLow(float value)
{
    if (record != nullptr)
        record->SetEqLow(value);
}

float DawMultiTrax::DawDrumsTrack::EqLow() const { return record != nullptr ? record->EqLow() : 0.0f; }

void DawMultiTrax::DawDrumsTrack::SetEqMid(float value)
{
    if (record != nullptr)
        record->SetEqMid(value);
}

float DawMultiTrax::DawDrumsTrack::EqMid() const { return record != nullptr ? record->EqMid() : 0.0f; }

void DawMultiTrax::DawDrumsTrack::SetEqHi(float value)
{
    if (record != nullptr)
        record->SetEqHi(value);
}

float DawMultiTrax::DawDrumsTrack::EqHi() const { return record != nullptr ? record->EqHi() : 0.0f; }

float DawMultiTrax::DawDrumsTrack::Level() const { return record != nullptr ? record->Level() : 0.0f; }

bool DawMultiTrax::DawDrumsTrack::LevelClips() const { return record != nullptr && record->LevelClips(); }

// ---------------------------------------------------------------- numbered parameters

const juce::Identifier* DawMultiTrax::trackPropertyOf(int type) const
{
    const bool tablet = masterFx_->IsOctoTrack();
    // A null result means that the type has no property on a track, and the callers then turn to
    // the master effects. Volume, pan and the first send are on the track in both layouts; the
    // second send and the EQ knobs only when IsOctoTrack holds.
    switch (type) {
    case kVolume: return &Ids::volumeFader;
    case kPan: return &Ids::panSlider;
    case kSend1: return &Ids::auxFader1;
    case kSend2: return tablet ? &Ids::auxFader2 : nullptr;
    case kEqLow: return tablet ? &Ids::eqLowKnob : nullptr;
    case kEqMid: return tablet ? &Ids::eqMidKnob : nullptr;
    case kEqHigh: return tablet ? &Ids::eqHiKnob : nullptr;
    default: return nullptr;
    }
}

// Guards the direct indexing of tracks_ below; a negative track must be caught here, before the
// cast to an unsigned index turns it into a huge one.
bool DawMultiTrax::isRecord(int track) const { return track >= 0 && track < RecordsCount(); }

void DawMultiTrax::SetMasterParam(int track, int type, float value)
{
    if (type == 0)
        return;
    // A track's own rows are written on the track; the master effects keep no value for
    // them, so the EQ knobs are written there too rather than lost.
    if (const auto* property = trackPropertyOf(type)) {
        // A track number outside the records is ignored, and the return below keeps its value from
        // reaching the master effects, where it would change a shared parameter.
        if (isRecord(track))
            Track(track).SetProperty(*property, value);
        return;
    }
    masterFx_->SetParameter(type, value);
}

float DawMultiTrax::GetMasterParam(int track, int type) const
{
    // The dereference relies on this condition matching trackPropertyOf: the first send has a
    // property in both layouts, the second only when IsOctoTrack holds. Loosening the test for
    // kSend2 would dereference null. Types other than these sends are answered by the master
    // effects, whatever the track.
    if (type == kSend1 || (type == kSend2 && masterFx_->IsOctoTrack()))
        return isRecord(track) ? tracks_[static_cast<std::size_t>(track)].floatProperty(*trackPropertyOf(type)) : 0.0f;
    return masterFx_->GetParameter(type);
}

float DawMultiTrax::GetMasterFactoryParam(int type) const
{
    // Volume and pan take the same defaults that createChannelItem and resetMixer write on a
    // track, so the three places have to change together.
    if (type == kVolume)
        return static_cast<float>(kUnityFader);
    if (type == kPan)
        return 0.5f;
    return masterFx_->GetFactoryParameter(type);
}

std::string DawMultiTrax::trackText(int type, float position) const
{
    // The track supplies only the position; the range and wording come from the master effects'
    // description of the same parameter type.
    return EngineParameterMapper::UIToDisplayText(masterFx_->ParamInfo(type), position);
}

std::string DawMultiTrax::GetDisplayTextForTrack(int track, int type) const
{
    const auto* property = trackPropertyOf(type);
    // Types kept in the master effects, and tracks out of range, show the master's own text
    // instead of failing.
    if (property == nullptr || !isRecord(track))
        return masterFx_->GetDisplayText(type);
    return trackText(type, tracks_[static_cast<std::size_t>(track)].floatProperty(*property));
}

std::string DawMultiTrax::GetDisplayTextForDrumsTrack(int type) const
{
    const auto* property = trackPropertyOf(type);
    // Pan is excluded although it has a track property: for the drums channel its text comes from
    // the master effects.
    if (property == nullptr || type == kPan || drums_.record == nullptr)
        return masterFx_->GetDisplayText(type);
    if (type == kSend1)
        return trackText(type, GetMasterParam(drums_.index, kSend1));
    // Reached only when IsOctoTrack holds, since otherwise the property is null and the method has
    // already returned. As in SetSend2, a drums channel at another index has no second send and
    // shows the text for 0.
    if (type == kSend2)
        return trackText(type, drums_.index == kDrumsRecord
                                   ? tracks_[static_cast<std::size_t>(kDrumsRecord)].floatProperty(Ids::auxFader2)
                                   : 0.0f);
    return trackText(type, drums_.record->floatProperty(*property));
}

std::string DawMultiTrax::GetDisplayTextForMasterFx(int type) const { return masterFx_->GetDisplayText(type); }

float DawMultiTrax::GetMasterCompressorMeterGR() const { return masterFx_->GetMeterCompressorGR(); }

float DawMultiTrax::GetMasterCompressorMeterOut() const { return masterFx_->GetMeterCompressorOutput(); }

// ---------------------------------------------------------------- solo

void DawMultiTrax::SoloButtonPressed()
{
    // The channels come from the engine rather than from tracks_, so audio and drums channels are
    // treated as one solo group. Ids that no longer lead to a node are skipped.
    std::vector<Vorn::DAW::Nodes::DawNode*> channels;
    for (const int type : {Vorn::DAW::Nodes::kAudioChannel, Vorn::DAW::Nodes::kDrumsChannel})
        for (const int id : engine_.getNodeIdsByType(type))
            if (auto* node = engine_.getNodeByUid(static_cast<unsigned int>(id)))
                channels.push_back(node);
    // The whole group has to be examined before anything is written, because one solo changes the
    // result for all the other channels.
    const bool anySolo = std::any_of(channels.begin(), channels.end(), [](auto* node) {
        return Values::readInt(node->getItem().getNode()[Ids::soloButton]) != 0;
    });
    for (auto* node : channels) {
        auto& tree = node->getItem().getNode();
        // With A, B and C and only B soloed, A and C get true and B false; once B is released, all
        // three get false. It is written without undo because it is derived from the solo flags,
        // and it stays apart from muteButton so that a user's own mute survives.
        tree.setProperty(Ids::mutedBySolo, anySolo && Values::readInt(tree[Ids::soloButton]) == 0, nullptr);
    }
}

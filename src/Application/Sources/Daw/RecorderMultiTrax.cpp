/*
 * Puts range and null checks between the recorder screen and the bridge. Calls on a track's own
 * controls pass isTrack first: a bad index reads as zero, false or empty text and writes nothing,
 * and the drums strip is guarded by HasDrumsChannel in the same way. Events travel back through
 * relay_, which holds the listener in an atomic and is the bridge's delegate while a listener is
 * set. No mixer or document state is kept here, so answers come from the bridge at each call.
 */
#include "Application/Sources/Daw/RecorderMultiTrax.h"

#include "Application/Sources/Contracts/MultiTraxListener.h"
#include "Application/Sources/Daw/DawMultiTrax.h"

#include <algorithm>

RecorderMultiTrax::RecorderMultiTrax(DawMultiTrax& bridge) : bridge_(bridge) {}

RecorderMultiTrax::~RecorderMultiTrax()
{
    // The relay is a member and dies with this object, so the bridge must not keep a pointer to
    // it. A delegate that someone else has installed since is left in place.
    if (bridge_.Delegate() == &relay_)
        bridge_.SetDelegate(nullptr);
}

// The audio tracks the project has bound records for (none without a project).
bool RecorderMultiTrax::isTrack(int track) const
{
    // The smaller count decides: with 8 tracks and 6 records, track 5 passes and track 6 does not.
    // Every use of bridge_.Track below relies on this check.
    return track >= 0 && track < std::min(bridge_.TracksCount(), bridge_.RecordsCount());
}

// ---- transport

int64_t RecorderMultiTrax::Position() const { return bridge_.Position(); }
// Negative frames are raised to zero, so -200 arrives as 0; ArmRecordPreroll and
// SetRecordLatencySamples do the same.
void RecorderMultiTrax::SetPosition(int frames) { bridge_.SetPosition(frames < 0 ? 0 : frames); }
void RecorderMultiTrax::TransportPlay() { bridge_.TransportPlay(); }
void RecorderMultiTrax::TransportStop() { bridge_.TransportStop(); }
void RecorderMultiTrax::TransportRecordStart() { bridge_.TransportRecordStart(); }
void RecorderMultiTrax::TransportRecordStop() { bridge_.TransportRecordStop(); }
bool RecorderMultiTrax::IsTransportStopped() const { return bridge_.IsTransportStopped(); }
bool RecorderMultiTrax::IsTransportRecording() const { return bridge_.IsTransportRecording(); }
void RecorderMultiTrax::ArmRecordPreroll(int frames) { bridge_.ArmRecordPreroll(frames < 0 ? 0 : frames); }

void RecorderMultiTrax::SetRecordLatencySamples(int frames)
{
    // This goes to the engine's transport directly. Without a transport the value is dropped, not
    // kept for later, so it has to be set again once there is one.
    if (auto* transport = bridge_.Engine().getTransport())
        transport->setRecordLatencySamples(frames < 0 ? 0 : frames);
}

void RecorderMultiTrax::SetLoopActive(bool active) { bridge_.SetLoopActive(active); }
bool RecorderMultiTrax::IsLoopActive() const { return bridge_.IsLoopActive(); }
void RecorderMultiTrax::SetLoopPoints(int start, int end) { bridge_.SetLoopPoints(start, end); }
int RecorderMultiTrax::GetLoopStart() const { return bridge_.GetLoopStart(); }
int RecorderMultiTrax::GetLoopEnd() const { return bridge_.GetLoopEnd(); }
int64_t RecorderMultiTrax::MaxRecordFrames() const { return bridge_.MaxRecordFrames(); }

// ---- tracks

int RecorderMultiTrax::GetArmedTrack() const { return bridge_.GetArmedTrack(); }

void RecorderMultiTrax::SetArm(int track, bool armed)
{
    // A bad index is dropped without telling the caller, as in the other track setters below.
    if (isTrack(track))
        bridge_.Track(track).SetArm(armed);
}

bool RecorderMultiTrax::IsFx(int track) const { return isTrack(track) && bridge_.Track(track).IsFx(); }

void RecorderMultiTrax::SetFx(int track, bool fx)
{
    if (isTrack(track))
        bridge_.Track(track).SetFx(fx);
}

bool RecorderMultiTrax::IsMute(int track) const { return isTrack(track) && bridge_.Track(track).IsMute(); }

void RecorderMultiTrax::SetMute(int track, bool mute)
{
    if (isTrack(track))
        bridge_.Track(track).SetMute(mute);
}

bool RecorderMultiTrax::IsSolo(int track) const { return isTrack(track) && bridge_.Track(track).IsSolo(); }

void RecorderMultiTrax::SetSolo(int track, bool solo)
{
    if (isTrack(track))
        bridge_.Track(track).SetSolo(solo);
}

// Zero also stands for an index that is no track, so a caller who must tell the two apart has to
// check the index itself.
float RecorderMultiTrax::Volume(int track) const { return isTrack(track) ? bridge_.Track(track).Volume() : 0.0f; }

void RecorderMultiTrax::SetVolume(int track, float value)
{
    if (isTrack(track))
        bridge_.Track(track).SetVolume(value);
}

float RecorderMultiTrax::Pan(int track) const { return isTrack(track) ? bridge_.Track(track).Pan() : 0.0f; }

void RecorderMultiTrax::SetPan(int track, float value)
{
    if (isTrack(track))
        bridge_.Track(track).SetPan(value);
}

float RecorderMultiTrax::Send1(int track) const { return isTrack(track) ? bridge_.Track(track).Send1() : 0.0f; }

void RecorderMultiTrax::SetSend1(int track, float value)
{
    if (isTrack(track))
        bridge_.Track(track).SetSend1(value);
}

float RecorderMultiTrax::Level(int track) const { return isTrack(track) ? bridge_.Track(track).Level() : 0.0f; }
bool RecorderMultiTrax::LevelClips(int track) const { return isTrack(track) && bridge_.Track(track).LevelClips(); }
bool RecorderMultiTrax::WasEdited(int track) const { return isTrack(track) && bridge_.Track(track).WasEdited(); }
bool RecorderMultiTrax::IsFreezed(int track) const { return isTrack(track) && bridge_.Track(track).IsFreezed(); }
bool RecorderMultiTrax::TrackHasData(int track) const { return isTrack(track) && bridge_.TrackHasData(track); }

void RecorderMultiTrax::EraseAudio(int track)
{
    if (isTrack(track))
        bridge_.Track(track).EraseAudio();
}

std::string RecorderMultiTrax::GetDisplayTextForTrack(int track, int type) const
{
    return isTrack(track) ? bridge_.GetDisplayTextForTrack(track, type) : std::string();
}

// ---- freeze and bounce runs

bool RecorderMultiTrax::StartFreeze(int track) { return isTrack(track) && bridge_.StartFreeze(track); }

void RecorderMultiTrax::FinishFreeze(int track)
{
    // StartFreeze answers false for an index that is no track. Finishing or abandoning with that
    // same index does nothing, so a caller may clean up after such a refusal.
    if (isTrack(track))
        bridge_.FinishFreeze(track);
}

void RecorderMultiTrax::AbandonFreeze(int track)
{
    if (isTrack(track))
        bridge_.AbandonFreeze(track);
}

void RecorderMultiTrax::Unfreeze(int track)
{
    if (isTrack(track))
        bridge_.Unfreeze(track);
}

void RecorderMultiTrax::FreezeEditedTracks() { bridge_.FreezeEditedTracks(); }
void RecorderMultiTrax::SetBounceMode(bool on, bool fast) { bridge_.SetBounceMode(on, fast); }
void RecorderMultiTrax::ReturnToRealtime() { bridge_.ReturnToRealtime(); }

void RecorderMultiTrax::SetDelegate(MultiTraxListener* listener)
{
    // The target is stored before the relay is installed, so the first event already finds the new
    // listener. On removal it becomes null first, and events that still reach the relay are
    // dropped.
    relay_.target.store(listener);
    bridge_.SetDelegate(listener ? &relay_ : nullptr);
}

MultiTraxListener* RecorderMultiTrax::Delegate() const
{
    // When the bridge has some other delegate the answer is null, even if the relay still holds a
    // listener, because that listener would hear nothing.
    return bridge_.Delegate() == &relay_ ? relay_.target.load() : nullptr;
}

void RecorderMultiTrax::Relay::OnStopped()
{
    // Loaded once, so the null check and the call use the same pointer even if SetDelegate changes
    // the target in between; the other events do likewise. The listener is not owned and must stay
    // alive until a call under way has returned.
    if (auto* listener = target.load())
        listener->OnStopped();
}

void RecorderMultiTrax::Relay::OnBounceTracksError()
{
    if (auto* listener = target.load())
        listener->OnBounceTracksError();
}

void RecorderMultiTrax::Relay::OnBounceTracksDone()
{
    if (auto* listener = target.load())
        listener->OnBounceTracksDone();
}

void RecorderMultiTrax::Relay::OnBounceTracksProgress(float percent)
{
    if (auto* listener = target.load())
        listener->OnBounceTracksProgress(percent);
}

// ---- documents

void RecorderMultiTrax::SetWorkingFolder(const std::string& folder) { bridge_.SetWorkingFolder(folder.c_str()); }
// The pointer from c_str() belongs to the caller's string and holds only while that string lives
// unchanged. The bridge sees the name up to its first null character.
bool RecorderMultiTrax::DocumentNew(const std::string& name) { return bridge_.DocumentNew(name.c_str()); }
bool RecorderMultiTrax::DocumentOpen(const std::string& name) { return bridge_.DocumentOpen(name.c_str()); }
bool RecorderMultiTrax::DocumentSave() { return bridge_.DocumentSave(); }
bool RecorderMultiTrax::DocumentRename(const std::string& name) { return bridge_.DocumentRename(name.c_str()); }
bool RecorderMultiTrax::DocumentDuplicate(const std::string& name) { return bridge_.DocumentDuplicate(name.c_str()); }
bool RecorderMultiTrax::DocumentDelete() { return bridge_.DocumentDelete(); }
bool RecorderMultiTrax::BounceTracksTo(const std::string& path, bool withDrumSong)
{
    return bridge_.BounceTracksTo(path.c_str(), withDrumSong);
}
// toStdString gives the name as UTF-8.
std::string RecorderMultiTrax::GetDocumentName() const { return bridge_.GetDocumentName().toStdString(); }
bool RecorderMultiTrax::Touched() { return bridge_.Touched(); }

void RecorderMultiTrax::LoadPresetXmlForTrack(int track)
{
    if (isTrack(track))
        bridge_.LoadPresetXmlForTrack(track);
}

bool RecorderMultiTrax::SavePresetXmlForTrack(int track)
{
    // False means either that the index is no track or that the bridge itself answered false.
    return isTrack(track) && bridge_.SavePresetXmlForTrack(track);
}

// ---- master effects

void RecorderMultiTrax::SetMasterParam(int track, int type, float value) { bridge_.SetMasterParam(track, type, value); }
// The track goes to the bridge as given, here and in SetMasterParam: isTrack speaks for audio
// tracks with records and is not applied to master parameters.
float RecorderMultiTrax::GetMasterParam(int track, int type) const { return bridge_.GetMasterParam(track, type); }
float RecorderMultiTrax::GetMasterFactoryParam(int type) const { return bridge_.GetMasterFactoryParam(type); }
std::string RecorderMultiTrax::GetDisplayTextForMasterFx(int type) const
{
    return bridge_.GetDisplayTextForMasterFx(type);
}
float RecorderMultiTrax::GetMasterCompressorMeterGR() const { return bridge_.GetMasterCompressorMeterGR(); }
float RecorderMultiTrax::GetMasterCompressorMeterOut() const { return bridge_.GetMasterCompressorMeterOut(); }

// ---- the studio's channel strips

namespace {

// A template lets audio tracks and the drums share one switch: the two need only the same EQ
// method names, not a common type.
template <typename Channel>
float eqOf(const Channel& channel, IRecorderMultiTrax::EqBand band)
{
    // There is no default label, so a compiler can warn when a band is added and not handled. The
    // return below catches a value outside the enum.
    switch (band) {
    case IRecorderMultiTrax::EqBand::Low: return channel.EqLow();
    case IRecorderMultiTrax::EqBand::Mid: return channel.EqMid();
    case IRecorderMultiTrax::EqBand::High: return channel.EqHi();
    }
    return 0.0f;
}

template <typename Channel>
void setEqOf(Channel& channel, IRecorderMultiTrax::EqBand band, float value)
{
    // A band that matches no case changes nothing, the counterpart of the 0.0f in eqOf.
    switch (band) {
    case IRecorderMultiTrax::EqBand::Low: channel.SetEqLow(value); break;
    case IRecorderMultiTrax::EqBand::Mid: channel.SetEqMid(value); break;
    case IRecorderMultiTrax::EqBand::High: channel.SetEqHi(value); break;
    }
}

} // namespace

float RecorderMultiTrax::Eq(int track, EqBand band) const
{
    return isTrack(track) ? eqOf(bridge_.Track(track), band) : 0.0f;
}

void RecorderMultiTrax::SetEq(int track, EqBand band, float value)
{
    if (isTrack(track))
        setEqOf(bridge_.Track(track), band, value);
}

bool RecorderMultiTrax::HasDrumsChannel() const
{
    // The record may be missing, or be there without a node. Both are needed before the calls
    // below touch the drums strip.
    const auto* record = bridge_.Drums().record;
    return record != nullptr && record->node != nullptr;
}

float RecorderMultiTrax::DrumsEq(EqBand band) const { return HasDrumsChannel() ? eqOf(bridge_.Drums(), band) : 0.0f; }

void RecorderMultiTrax::SetDrumsEq(EqBand band, float value)
{
    // Checked again on each call instead of being remembered, so the answer follows the record the
    // bridge holds now.
    if (HasDrumsChannel())
        setEqOf(bridge_.Drums(), band, value);
}

bool RecorderMultiTrax::DrumsLevelClips() const { return HasDrumsChannel() && bridge_.Drums().LevelClips(); }

std::string RecorderMultiTrax::GetDisplayTextForDrumsTrack(int type) const
{
    // Empty text stands for a missing drums channel, as it does for a bad index in
    // GetDisplayTextForTrack.
    return HasDrumsChannel() ? bridge_.GetDisplayTextForDrumsTrack(type) : std::string();
}

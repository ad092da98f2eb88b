/*
 * Puts a thin adapter between the recorder screen and the studio bridge, holding only a reference
 * to the bridge and one relay, so tracks, documents and mix settings live in the bridge. Calls
 * travel from the screen through the overrides down to the bridge, while bounce reports travel the
 * other way, from the bounce thread through the relay to the registered listener. Strings arrive
 * as std::string and are handed on as C strings.
 */
#pragma once
// The studio bridge as the recorder screen's contract: every call goes to the bridge, a
// track index outside the bridge's tracks does nothing and answers 0, and the screen's
// bounce listener is registered through a relay the bridge can call from the bounce thread.

#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "DAW/ThreadedBouncerListener.h"

#include <atomic>

// Declared but not included, so a user of this header does not pull in the bridge's own headers;
// the .cpp files that call the bridge include DawMultiTrax.h.
class DawMultiTrax;

class RecorderMultiTrax final : public IRecorderMultiTrax {
public:
    // `bridge` outlives this object.
    explicit RecorderMultiTrax(DawMultiTrax& bridge);
    ~RecorderMultiTrax();
    // A copy would carry a second relay beside the one that serves the bridge, so one adapter
    // stays one object.
    RecorderMultiTrax(const RecorderMultiTrax&) = delete;
    RecorderMultiTrax& operator=(const RecorderMultiTrax&) = delete;

    int64_t Position() const override;
    void SetPosition(int frames) override;
    void TransportPlay() override;
    void TransportStop() override;
    void TransportRecordStart() override;
    void TransportRecordStop() override;
    bool IsTransportStopped() const override;
    bool IsTransportRecording() const override;
    void ArmRecordPreroll(int frames) override;
    void SetRecordLatencySamples(int frames) override;
    void SetLoopActive(bool active) override;
    bool IsLoopActive() const override;
    void SetLoopPoints(int start, int end) override;
    int GetLoopStart() const override;
    int GetLoopEnd() const override;
    int64_t MaxRecordFrames() const override;

    int GetArmedTrack() const override;
    void SetArm(int track, bool armed) override;
    bool IsFx(int track) const override;
    void SetFx(int track, bool fx) override;
    bool IsMute(int track) const override;
    void SetMute(int track, bool mute) override;
    bool IsSolo(int track) const override;
    void SetSolo(int track, bool solo) override;
    float Volume(int track) const override;
    void SetVolume(int track, float value) override;
    float Pan(int track) const override;
    void SetPan(int track, float value) override;
    float Send1(int track) const override;
    void SetSend1(int track, float value) override;
    float Level(int track) const override;
    bool LevelClips(int track) const override;
    bool WasEdited(int track) const override;
    bool IsFreezed(int track) const override;
    bool TrackHasData(int track) const override;
    void EraseAudio(int track) override;
    std::string GetDisplayTextForTrack(int track, int type) const override;

    bool StartFreeze(int track) override;
    void FinishFreeze(int track) override;
    void AbandonFreeze(int track) override;
    void Unfreeze(int track) override;
    void FreezeEditedTracks() override;
    void SetBounceMode(bool on, bool fast) override;
    void ReturnToRealtime() override;
    void SetDelegate(MultiTraxListener* listener) override;
    MultiTraxListener* Delegate() const override;

    void SetWorkingFolder(const std::string& folder) override;
    bool DocumentNew(const std::string& name) override;
    bool DocumentOpen(const std::string& name) override;
    bool DocumentSave() override;
    bool DocumentRename(const std::string& name) override;
    bool DocumentDuplicate(const std::string& name) override;
    bool DocumentDelete() override;
    std::string GetDocumentName() const override;
    bool Touched() override;
    void LoadPresetXmlForTrack(int track) override;
    bool SavePresetXmlForTrack(int track) override;

    void SetMasterParam(int track, int type, float value) override;
    float GetMasterParam(int track, int type) const override;
    float GetMasterFactoryParam(int type) const override;
    std::string GetDisplayTextForMasterFx(int type) const override;
    float GetMasterCompressorMeterGR() const override;
    float GetMasterCompressorMeterOut() const override;

    bool BounceTracksNoMasterCompAndEqTo(const std::string& path) override;
    bool BounceTracksTo(const std::string& path, bool withDrumSong) override;
    // Track is checked before the bridge is called, and false for a bad index looks the same as
    // false from the bridge.
    bool BounceTo(const std::string& path, int track) override;
    void BounceTracksAbort() override;
    bool DocumentReplaceTrack(int track, const std::string& path, bool isTemporary) override;
    // Moves the file at path, read as UTF-8, rather than copying it, so after success it is no
    // longer there. It is first staged in the project's audio folder under an unused name, then
    // the current document is cleaned up, then the staged file goes to track 0. A missing project,
    // track or file, or a failed move, answers false before anything is cleared.
    bool ReplaceAllTracksWith(const std::string& path) override;
    void ResetUndoManager() override;

    // The drums channel has no track index, so volume, sends, solo, mute and level go straight to
    // the bridge's Drums() without isTrack.
    float DrumsVolume() const override;
    void SetDrumsVolume(float value) override;
    float DrumsSend1() const override;
    void SetDrumsSend1(float value) override;
    float DrumsSend2() const override;
    void SetDrumsSend2(float value) override;
    bool IsDrumsSolo() const override;
    void SetDrumsSolo(bool solo) override;
    bool IsDrumsMute() const override;
    void SetDrumsMute(bool mute) override;
    float DrumsLevel() const override;

    float Eq(int track, EqBand band) const override;
    void SetEq(int track, EqBand band, float value) override;
    bool HasDrumsChannel() const override;
    float DrumsEq(EqBand band) const override;
    void SetDrumsEq(EqBand band, float value) override;
    bool DrumsLevelClips() const override;
    std::string GetDisplayTextForDrumsTrack(int type) const override;

private:
    // Passes the bounce thread's reports to the listener registered now.
    class Relay final : public Vorn::DAW::ThreadedBouncerListener {
    public:
        // Null while no listener is set. Atomic so that a change on one thread and a read on the
        // bounce thread do not race; it guards the pointer, not the life of the listener behind
        // it.
        std::atomic<MultiTraxListener*> target{nullptr};
        void OnStopped() override;
        void OnBounceTracksError() override;
        void OnBounceTracksDone() override;
        void OnBounceTracksProgress(float percent) override;
    };

    // Comes before the bridge call in an && chain, so a bad index never reaches the bridge.
    bool isTrack(int track) const;

    DawMultiTrax& bridge_;
    // Part of this object, so a pointer to it is good only while the adapter lives.
    Relay relay_;
};

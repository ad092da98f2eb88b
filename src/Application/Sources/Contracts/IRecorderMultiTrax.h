#pragma once
// The studio as the recorder screen drives it: the transport and its loop, the eight
// tracks (arm, fx and freeze, mixer, meters), the project documents and the listener of its
// bounce and freeze runs. Track calls with an index outside the studio's tracks do nothing
// and answer 0 or false. Positions are frames at 44,100 Hz. Main thread.

#include "Application/Sources/Contracts/IMasterEffects.h"

#include <cstdint>
#include <string>

class MultiTraxListener;

class IRecorderMultiTrax : public IMasterEffects {
public:
    // ---- transport
    virtual int64_t Position() const = 0;
    virtual void SetPosition(int frames) = 0;
    virtual void TransportPlay() = 0;
    virtual void TransportStop() = 0;
    virtual void TransportRecordStart() = 0;
    virtual void TransportRecordStop() = 0;
    virtual bool IsTransportStopped() const = 0;
    virtual bool IsTransportRecording() const = 0;
    // Frames of count-in before the next recording starts (0 disarms).
    virtual void ArmRecordPreroll(int frames) = 0;
    // The latency a punch-in compensates, in frames.
    virtual void SetRecordLatencySamples(int frames) = 0;
    virtual void SetLoopActive(bool active) = 0;
    virtual bool IsLoopActive() const = 0;
    virtual void SetLoopPoints(int start, int end) = 0;
    virtual int GetLoopStart() const = 0;
    virtual int GetLoopEnd() const = 0;
    // The longest track end, or the drum song's length when that is longer.
    virtual int64_t MaxRecordFrames() const = 0;

    // ---- tracks
    // The armed track, or -1.
    virtual int GetArmedTrack() const = 0;
    // Arming one track disarms every other.
    virtual void SetArm(int track, bool armed) = 0;
    virtual bool IsFx(int track) const = 0;
    virtual void SetFx(int track, bool fx) = 0;
    virtual bool IsMute(int track) const = 0;
    virtual void SetMute(int track, bool mute) = 0;
    virtual bool IsSolo(int track) const = 0;
    virtual void SetSolo(int track, bool solo) = 0;
    virtual float Volume(int track) const = 0;
    virtual void SetVolume(int track, float value) = 0;
    virtual float Pan(int track) const = 0;
    virtual void SetPan(int track, float value) = 0;
    virtual float Send1(int track) const = 0;
    virtual void SetSend1(int track, float value) = 0;
    // The track's meter (linear level) and whether it clips.
    virtual float Level(int track) const = 0;
    virtual bool LevelClips(int track) const = 0;
    // Edited since its last freeze.
    virtual bool WasEdited(int track) const = 0;
    // Plays its frozen render (fx on, not armed).
    virtual bool IsFreezed(int track) const = 0;
    virtual bool TrackHasData(int track) const = 0;
    virtual void EraseAudio(int track) = 0;
    virtual std::string GetDisplayTextForTrack(int track, int type) const = 0;

    // ---- freeze and bounce runs
    // Renders the track through its rig into its freeze file; the listener hears how it
    // ended. False when nothing could start.
    virtual bool StartFreeze(int track) = 0;
    virtual void FinishFreeze(int track) = 0;
    // After a failed render: the track plays its old frozen clip again, still edited, and
    // bounce mode ends. Nothing is installed.
    virtual void AbandonFreeze(int track) = 0;
    virtual void Unfreeze(int track) = 0;
    // Refreezes every frozen track edited since; covers the interface itself.
    virtual void FreezeEditedTracks() = 0;
    // On: the graph, the transport and the drum engine render offline in the bounce
    // thread's blocks (larger ones when fast). Off: the rig's blocks come back.
    virtual void SetBounceMode(bool on, bool fast) = 0;
    // The graph and the transport leave offline rendering.
    virtual void ReturnToRealtime() = 0;
    // Not owned; null unregisters.
    virtual void SetDelegate(MultiTraxListener* listener) = 0;
    virtual MultiTraxListener* Delegate() const = 0;

    // ---- documents: folders of the working folder named as the document
    virtual void SetWorkingFolder(const std::string& folder) = 0;
    virtual bool DocumentNew(const std::string& name) = 0;
    virtual bool DocumentOpen(const std::string& name) = 0;
    virtual bool DocumentSave() = 0;
    virtual bool DocumentRename(const std::string& name) = 0;
    // Copies the open project's folder under the name and opens the copy; false, with the
    // original open again, onto an existing name or when the copy fails.
    virtual bool DocumentDuplicate(const std::string& name) = 0;
    // Deletes the open project's folder; afterwards no project is open.
    virtual bool DocumentDelete() = 0;
    virtual std::string GetDocumentName() const = 0;
    // The rig or the project changed since the last save.
    virtual bool Touched() = 0;
    // A track's rig preset: loading makes it the live rig, saving stores the live rig.
    virtual void LoadPresetXmlForTrack(int track) = 0;
    virtual bool SavePresetXmlForTrack(int track) = 0;

    // ---- bounces and pasted audio
    // A mixdown of every audio track into a 16-bit stereo WAV, the drums channel muted for
    // it (its mute given back afterwards) and without the master compressor and EQ.
    // False, with bounce mode off again, when nothing could start.
    virtual bool BounceTracksNoMasterCompAndEqTo(const std::string& path) = 0;
    // The whole mix into a 16-bit stereo WAV, with the drum song when asked; the listener
    // hears how it ended. False when nothing could start.
    virtual bool BounceTracksTo(const std::string& path, bool withDrumSong) = 0;
    // One track through its rig, before its fader, fast; false when nothing could start.
    virtual bool BounceTo(const std::string& path, int track) = 0;
    // Stops a running bounce; the graph and the transport are real time again.
    virtual void BounceTracksAbort() = 0;
    // The file becomes the track's only clip (moved into the project) and the track's mixer
    // goes back to its defaults; false, with nothing changed, when it cannot.
    virtual bool DocumentReplaceTrack(int track, const std::string& path, bool isTemporary) = 0;
    // The file becomes the only clip of track 1, every other audio track is emptied and
    // every mixer goes back to its defaults. The file is first moved into the project: when
    // that fails the answer is false and nothing has changed.
    virtual bool ReplaceAllTracksWith(const std::string& path) = 0;
    virtual void ResetUndoManager() = 0;

    // ---- the drums channel
    virtual float DrumsVolume() const = 0;
    virtual void SetDrumsVolume(float value) = 0;
    virtual float DrumsSend1() const = 0;
    virtual void SetDrumsSend1(float value) = 0;
    virtual float DrumsSend2() const = 0;
    virtual void SetDrumsSend2(float value) = 0;
    virtual bool IsDrumsSolo() const = 0;
    virtual void SetDrumsSolo(bool solo) = 0;
    virtual bool IsDrumsMute() const = 0;
    virtual void SetDrumsMute(bool mute) = 0;
    // The drums channel's meter (linear level).
    virtual float DrumsLevel() const = 0;

    // ---- the studio's channel strips and track headers: the tablet's three-band EQ of a
    // track and of the drums channel (positions 0 to 1, 0.5 flat), and the drums channel's
    // presence, clip light and display texts (mixer parameter numbers).
    enum class EqBand { Low, Mid, High };
    virtual float Eq(int track, EqBand band) const = 0;
    virtual void SetEq(int track, EqBand band, float value) = 0;
    // False when the project has no drums channel; its calls then do nothing and answer 0.
    virtual bool HasDrumsChannel() const = 0;
    virtual float DrumsEq(EqBand band) const = 0;
    virtual void SetDrumsEq(EqBand band, float value) = 0;
    virtual bool DrumsLevelClips() const = 0;
    virtual std::string GetDisplayTextForDrumsTrack(int type) const = 0;

protected:
    ~IRecorderMultiTrax() = default;
};

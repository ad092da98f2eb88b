#pragma once
// The bridge between the application and the studio: it owns the multitrack engine and the
// node factory of the studio's channels, keeps one record per track that ties the track to
// its channel node, binds a project's nodes to those records, forwards the transport, and
// hands the channel nodes the rig, the demo song, the drum machine and the master effects.
//
// Threads: Process and the ChannelHost calls run on the render thread (the armed track's
// rig on the bounce thread too, through an entry of its own); everything else on the main
// thread. The render thread reads only pointers and flags set before rendering
// and the nodes' own atomics; track properties live on the nodes' items in the tree.

#include "Application/Sources/Contracts/IMasterEffects.h"
#include "Application/Sources/Daw/MasterFx/MasterFxWrapper.h"
#include "Application/Sources/Daw/Nodes/ChannelFactory.h"
#include "Application/Sources/Daw/Nodes/ChannelHost.h"
#include "Application/Sources/Engine/StudioBridge.h"
#include "DAW/Engine.h"
#include "DAW/ProjectIds.h"
#include "DAW/ThreadedBouncerListener.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DspEngine;
class BounceInterface;
class BounceRelay;
class MultiTrackBouncer;

namespace Platform {
class UserDefaults;
}

class DawMultiTrax final : public StudioBridge, public ChannelHost, public IMasterEffects {
public:
    // One track: its channel node and the node's item, which holds every property.
    struct DawTrack {
        // A source of a track's audio (the drum machine's song and preview): adds frames of
        // its audio as heard at the transport frame into both buffers. Render thread.
        class DawTrackSource {
        public:
            virtual ~DawTrackSource() = default;
            virtual void Process(float* left, float* right, int frames, int position) noexcept = 0;
            // Process would add nothing and move nothing on; false when the source cannot tell.
            virtual bool IsIdle() noexcept { return false; }
            // Main thread: a source that can tell it is idle calls `started` after anything
            // that ends its idleness (a preview started), once the change is stored; null
            // stops the calls.
            virtual void WatchStarts(void (* /*started*/)() noexcept) {}
        };

        DawMultiTrax* owner = nullptr;
        // The node's id; -1 in a record never bound, 0 when the project has no node for it.
        int nodeUid = -1;
        Vorn::DAW::Nodes::DawNode* node = nullptr;
        int64_t freezeStart = 0;

        // A record without a node reads null and ignores writes. No undo.
        juce::var GetProperty(const juce::Identifier& name) const;
        void SetProperty(const juce::Identifier& name, const juce::var& value);
        // Arming one track disarms every other record first.
        void SetArm(bool armed);
        bool IsArmed() const;
        // The largest clip end on the track, 0 without a node or clips.
        int64_t getTotalLength() const;

        // The mixer's accessors: positions 0 to 1 as the screens show them.
        void SetVolume(float value) { SetProperty(Vorn::DAW::ProjectIds::volumeFader, value); }
        float Volume() const { return floatProperty(Vorn::DAW::ProjectIds::volumeFader); }
        void SetPan(float value) { SetProperty(Vorn::DAW::ProjectIds::panSlider, value); }
        float Pan() const { return floatProperty(Vorn::DAW::ProjectIds::panSlider); }
        void SetSend1(float value) { SetProperty(Vorn::DAW::ProjectIds::auxFader1, value); }
        float Send1() const { return floatProperty(Vorn::DAW::ProjectIds::auxFader1); }
        void SetMute(bool mute) { SetProperty(Vorn::DAW::ProjectIds::muteButton, mute); }
        bool IsMute() const { return flagProperty(Vorn::DAW::ProjectIds::muteButton); }
        // Solo is re-evaluated over every channel.
        void SetSolo(bool solo);
        bool IsSolo() const { return flagProperty(Vorn::DAW::ProjectIds::soloButton); }
        void SetFx(bool fx) { SetProperty(Vorn::DAW::ProjectIds::fxButton, fx); }
        bool IsFx() const { return flagProperty(Vorn::DAW::ProjectIds::fxButton); }
        void SetEqLow(float value) { SetProperty(Vorn::DAW::ProjectIds::eqLowKnob, value); }
        float EqLow() const { return floatProperty(Vorn::DAW::ProjectIds::eqLowKnob); }
        void SetEqMid(float value) { SetProperty(Vorn::DAW::ProjectIds::eqMidKnob, value); }
        float EqMid() const { return floatProperty(Vorn::DAW::ProjectIds::eqMidKnob); }
        void SetEqHi(float value) { SetProperty(Vorn::DAW::ProjectIds::eqHiKnob, value); }
        float EqHi() const { return floatProperty(Vorn::DAW::ProjectIds::eqHiKnob); }
        // The node's meter of channel 0 and its clip indicator.
        float Level() const;
        bool LevelClips() const;
        bool WasEdited() const { return flagProperty(Vorn::DAW::ProjectIds::edited); }
        // The track plays its frozen render.
        bool IsFreezed() const { return IsFx() && !IsArmed(); }
        // Removes every clip, as one undoable step ("Erase clips") or inside the open one.
        void EraseAudio();
        void RemoveClips();

        float floatProperty(const juce::Identifier& name) const;
        bool flagProperty(const juce::Identifier& name) const;
    };

    // The drums channel's record, the last one once a project is bound.
    struct DawDrumsTrack {
        DawTrack* record = nullptr;
        int index = 0;
        DawMultiTrax* owner = nullptr;

        bool IsSolo() const;
        void SetSolo(bool solo);
        bool IsMute() const;
        void SetMute(bool mute);
        void SetVolume(float value);
        float GetVolume() const;
        void SetSend1(float value);
        float GetSend1() const;
        // Only while the drums channel is record 8; inert otherwise.
        void SetSend2(float value);
        float GetSend2() const;
        void SetEqLow(float value);
        float EqLow() const;
        void SetEqMid(float value);
        float EqMid() const;
        void SetEqHi(float value);
        float EqHi() const;
        float Level() const;
        bool LevelClips() const;
    };
    static constexpr int kDrumsRecord = 8;

    // `tabletLayout` picks the eight-track master effects, else the four-track ones; the
    // device idiom is read once by the caller. `defaults` outlives the bridge.
    DawMultiTrax(bool tabletLayout, Platform::UserDefaults& defaults);
    ~DawMultiTrax() override;
    DawMultiTrax(const DawMultiTrax&) = delete;
    DawMultiTrax& operator=(const DawMultiTrax&) = delete;

    // Set-up, main thread.
    void SetDspEngine(DspEngine* engine) { dspEngine_ = engine; }
    void SetTracksCount(int count) { tracksCount_ = count; }
    int TracksCount() const { return tracksCount_; }
    void SetDrumsDelegate(IMultiTraxDrumsDelegate* delegate) { drumsDelegate_ = delegate; }
    IMultiTraxDrumsDelegate* DrumsDelegate() const { return drumsDelegate_; }
    void SetDrumsSource(DawTrack::DawTrackSource* source) { drumsSource_ = source; }
    DawTrack::DawTrackSource* DrumsSource() const { return drumsSource_; }
    // The drums rest while the preview is idle and the transport stopped: the source tells
    // when it starts, so that they are asked again from that block on.
    void SetPostMixerSource(DawTrack::DawTrackSource* source);
    DawTrack::DawTrackSource* PostMixerSource() const { return postMixerSource_; }
    // Prepares the engine and the master effects for 44,100 Hz, that block, two inputs and two outputs.
    void SetBufferSamples(int frames);
    int BufferSamples() const { return bufferSamples_; }

    DspEngine* GetDspEngine() const { return dspEngine_; }
    Vorn::DAW::Engine& Engine() { return engine_; }
    const Vorn::DAW::Engine& Engine() const { return engine_; }
    MasterFxWrapper& MasterFx() { return *masterFx_; }

    // Binds the records to the project's nodes (null unbinds). The project bound before is
    // saved first; when that fails nothing changes and the answer is false. Not owned.
    bool setCurrentProject(Vorn::DAW::Project* project);

    // Tracks and monitoring, main thread.
    int RecordsCount() const { return static_cast<int>(tracks_.size()); }
    DawTrack& Track(int index) { return tracks_[static_cast<std::size_t>(index)]; }
    DawDrumsTrack& Drums() { return drums_; }
    // The first armed record, or -1.
    int GetArmedTrack() const;
    void SetMonitorEnabledWhenArmed(bool on);
    bool MonitorEnabledWhenArmed() const { return monitorWhenArmed_; }
    void SetMonitorEnableDuringPlayback(bool on);
    bool MonitorEnabledDuringPlayback() const { return monitorDuringPlayback_; }
    void SetInputInvertPhaseToMix(bool on);
    bool InputInvertPhaseToMix() const { return invertPhaseToMix_; }
    void SetDemoPlayerIsPlaying(bool playing) { demoPlaying_ = playing; }

    // Transport, main thread.
    void SetPosition(int frames);
    void TransportPlay();
    void TransportStop();
    void TransportRecordStart();
    void TransportRecordStop();
    bool IsTransportRecording() const;
    void ArmRecordPreroll(int frames);
    void SetLoopActive(bool active);
    bool IsLoopActive() const;
    // Left locator first, right second; stored on the playlist when a project is bound.
    void SetLoopPoints(int left, int right);
    int GetLoopStart() const;
    int GetLoopEnd() const;

    // Bounce mode, main thread. On: the graph and the transport render offline, and the rig
    // and the master effects take blocks of the bounce thread's size (44,096 frames when
    // fast, else 1,024). Off: the rig goes back to the block kept when it went on; the graph
    // stays offline until the bounce that needed it has finished.
    void SetBounceMode(bool on, bool fast);
    // The longest track end, or the drum song's length when that is longer.
    int64_t MaxRecordFrames() const;
    // The playlist's project length, in tenths of a second, grows (never shrinks) to the
    // longest track end plus six seconds, and the transport follows. Nothing without a
    // project.
    void updateTotalDuration();
    // Moves every entry of the old projects folder into the documents folder, except the
    // old recorder's scratch take and names the documents folder already has.
    static void MoveProjectsFromOldLocation(const juce::File& oldFolder, const juce::File& documents);

    // Documents, main thread. A document is a folder of the working folder named as the
    // document; names (UTF-8) that are not plain file names are refused. Every open, new,
    // rename and duplicate first closes, and so saves, the current document.
    void SetWorkingFolder(const char* folder);
    const juce::File& WorkingFolder() const { return workingFolder_; }
    // Whether new and repaired projects get a drums channel (the edition has a drum machine).
    void SetWantsDrumsChannel(bool wants) { wantsDrums_ = wants; }
    // A new default project in a new folder (the next free name when one exists, which then
    // becomes the document's name).
    bool DocumentNew(const char* name);
    // Opens the document, creating it (and taking over an old recorder's tracks in its
    // folder) when it has no project file. False, with nothing on disk changed, when the
    // project file does not load or the name is refused.
    bool DocumentOpen(const char* name);
    // Why the last DocumentOpen or DocumentNew failed, as a phrase ("the name ... is no plain
    // file name", "Song.daw: it is a FIFO"); empty after one that succeeded.
    const juce::String& DocumentProblem() const { return documentProblem_; }
    // What the last open left aside, as a phrase (tracks beyond what the studio offers), or
    // empty.
    const juce::String& DocumentNotice() const { return documentNotice_; }
    // Project, "tracks.xml" and the armed track's rig; false when a file could not be
    // written (the old one stays) or a bounce is running.
    bool DocumentSave();
    // Saves and closes; false (the project stays open) when it cannot be saved.
    bool DocumentClose();
    // Onto a name that exists, or when the folder cannot be moved or copied, false with
    // the document reopened as it was.
    bool DocumentRename(const char* name);
    bool DocumentDuplicate(const char* name);
    // Closes the document and deletes its folder, and only that.
    bool DocumentDelete();
    const juce::String& GetDocumentName() const { return documentName_; }
    // A track's rig preset ("trackPreset<i>.xml"; -1 while no track is armed). Loading a
    // missing one saves the rig of the moment under its name.
    void LoadPresetXmlForTrack(int track);
    bool SavePresetXmlForTrack(int track);
    // The file is moved into the project's audio and becomes the track's only clip.
    bool DocumentReplaceTrack(int track, const char* path, bool unused);
    // Every audio track back to the mixer defaults, without clips.
    void CleanupCurrentDocument();
    bool TrackHasData(int track) const;
    // The rig or the project changed since the last save.
    bool Touched();
    void ResetUndoManager();

    // Mixer parameters: 1 fader, 2 pan, 3 send 1 of the track; on the tablet layout 4 send
    // 2 and 20, 23, 26 the EQ knobs; 0 nothing; any other number a master effect.
    void SetMasterParam(int track, int type, float value) override;
    float GetMasterParam(int track, int type) const override;
    float GetMasterFactoryParam(int type) const override;
    std::string GetDisplayTextForTrack(int track, int type) const;
    std::string GetDisplayTextForDrumsTrack(int type) const;
    std::string GetDisplayTextForMasterFx(int type) const override;
    float GetMasterCompressorMeterGR() const override;
    float GetMasterCompressorMeterOut() const override;
    // Every audio and drums channel not soloed is muted by solo while any is soloed.
    void SoloButtonPressed();

    // StudioBridge.
    void SetBpm(float bpm) override;
    bool IsTransportStopped() const override;
    bool IsPrerolling() const override;
    bool IsBounceModeActive() const override { return bounceModeActive_.load(std::memory_order_relaxed); }
    int64_t Position() const override;
    int64_t PrerollingFrame() const override;
    void Process(float* instrument, float* left, float* right, int frames) noexcept override;
    // Main thread: what the render thread posted (ended takes become clips).
    void RunMainThreadTasks() override;

    // ChannelHost, render thread (the rig's second entry on the bounce thread).
    void processFxInStudioBlock(const float* in, float* out, int frames) noexcept override;
    void processFxOnBounceThread(const float* in, float* out, int frames) noexcept override;
    DemoBlock processDemoPlayer(float* out, int frames) noexcept override;
    void processDrums(float* left, float* right, int frames) noexcept override;
    void processDrumsPreview(float* left, float* right, int frames) noexcept override;
    bool drumsPreviewIdle() noexcept override;
    void processMasterFx(const float** in, float** out, int frames) noexcept override;
    MasterFxWrapper* getMasterFxWrapper() override { return masterFx_.get(); }
    void wakeMainThread() override;

private:
    void updateDspWrappers();
    // Documents.
    juce::File currentFolder() const;
    bool createNewProject(const juce::File& folder, const juce::String& name);
    void removeUnusedFilesFromProject();
    bool saveAppXml();
    void unbindProject();
    bool moveOrCopyDocument(const juce::String& newName, bool copy);
    bool refuseDocument(const juce::String& problem);
    void resetMixer(DawTrack& record, bool withEq);
    // Mixer.
    const juce::Identifier* trackPropertyOf(int type) const;
    bool isRecord(int track) const;
    std::string trackText(int type, float position) const;
    void setOnEveryRecord(const juce::Identifier& name, bool value);
    // Main thread, chain lock taken here: the largest block the rig and the master effects accept.
    void setRigBlockLimit(int frames);
    Vorn::DAW::Project::Item playlist() const;

    Platform::UserDefaults& defaults_;
    DspEngine* dspEngine_ = nullptr;
    IMultiTraxDrumsDelegate* drumsDelegate_ = nullptr;
    DawDrumsTrack drums_;
    DawTrack::DawTrackSource* drumsSource_ = nullptr;
    DawTrack::DawTrackSource* postMixerSource_ = nullptr;
    bool invertPhaseToMix_ = false;
    // Read by the render thread every block.
    std::atomic<bool> bounceModeActive_{false};
    bool monitorWhenArmed_ = false;
    bool monitorDuringPlayback_ = true;
    bool demoPlaying_ = false;
    int tracksCount_ = 0;
    int bufferSamples_ = 0;
    float keptBlockSize_ = 256.0f;
    // The largest block the master effects were sized for; they only grow, since the bounce
    // thread may still be inside them when bounce mode goes off.
    int masterFxBlock_ = 0;
    std::vector<DawTrack> tracks_;
    juce::File workingFolder_;
    juce::String documentName_;
    juce::String documentProblem_;
    juce::String documentNotice_;
    bool wantsDrums_ = true;
    // The open document, when the bridge opened it; goes after the engine and the master
    // effects, which refer to it.
    std::unique_ptr<Vorn::DAW::Project> project_;
    std::unique_ptr<MasterFxWrapper> masterFx_;
    // The engine is declared before the factory so that it goes first: its nodes use it.
    ChannelFactory factory_;
    Vorn::DAW::Engine engine_;

    // ---- Bounce and freeze (DawMultiTraxBounce.cpp), main thread
public:
    // Receives the results of the mixdowns and single-track renders started here; not owned.
    // The render thread reads it as it reports while a screen may hand it on.
    void SetDelegate(Vorn::DAW::ThreadedBouncerListener* delegate) { delegate_.store(delegate); }
    Vorn::DAW::ThreadedBouncerListener* Delegate() const { return delegate_.load(); }
    // The screen that is covered while a freeze run renders; not owned, may be null.
    void SetBounceInterface(BounceInterface* screen) { bounceInterface_ = screen; }
    BounceInterface* GetBounceInterface() const { return bounceInterface_; }
    // Mixdown of the whole studio into a stereo 16-bit WAV; with the flag the span also
    // covers the drum song. False, with bounce mode off again, when nothing could start
    // (no audio-output node, a file that cannot be written).
    bool BounceTracksTo(const char* path, bool withDrumSong);
    // The same with the drums channel muted for the bounce and the audio tracks' span.
    bool BounceTracksNoMasterCompAndEqTo(const char* path);
    // One track before its fader, sends, pan and mute, fast.
    bool BounceTo(const char* path, int track);
    // Stops a running bounce; the graph and the transport are real time again.
    void BounceTracksAbort();
    // Freezes every track edited since its last freeze, one after the other, each through
    // its own rig; the interface is covered meanwhile.
    void FreezeEditedTracks();
    bool IsFreezeRunning() const;
    // Per track: renders the track's clips through the rig into its freeze file (false
    // when it has no clips; otherwise the listener hears how the render ended); installs
    // the finished file as its frozen clip; plays its clips again.
    bool StartFreeze(int track);
    void FinishFreeze(int track);
    // A render that failed: the track plays its old frozen clip again (still edited, so the
    // next run tries again) and bounce mode ends; nothing is installed.
    void AbandonFreeze(int track);
    void Unfreeze(int track);
    // Main thread: the graph and the transport leave offline rendering.
    void ReturnToRealtime();
    // "Track<node id>Freeze.wav" in the project's audio folder; none without a project.
    juce::File FreezeFile(int track) const;

private:
    friend class MultiTrackBouncer;
    friend class BounceRelay;
    bool startMixdown(const char* path, int64_t end);
    // The span, the listener and the mode of the next render.
    void prepareRender(Vorn::DAW::ThreadedBouncerListener* listener, int64_t start, int64_t end, bool fast);
    // Captures the node into the file and starts; false when the render could not start.
    bool startCapture(unsigned int uid, const juce::File& file, bool emptySpan);
    BounceRelay& relay();
    // Ends a running render before the studio goes; its listener still hears it.
    void stopRenders();

    std::atomic<Vorn::DAW::ThreadedBouncerListener*> delegate_{nullptr};
    BounceInterface* bounceInterface_ = nullptr;
    // Made on first use; shared so that tasks posted to the main thread can tell whether
    // they are still alive.
    std::shared_ptr<BounceRelay> relay_;
    std::shared_ptr<MultiTrackBouncer> sequencer_;
};
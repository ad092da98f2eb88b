#pragma once
// The drum machine's model: a song is a sequence of slots, each playing one groove of the
// library for its whole length at the current tempo, optionally with a fill at its start or
// end and a crash cymbal on its first beat. The model keeps the grooves in use (snaps), the
// sequence, the tempo and the real-time engine, to which it hands the song as placed parts
// at the end of every render pass: grooves play stretched to the tempo from WAV files that a
// serial work queue makes ahead of time in the Caches folder (named by tempo and groove, and
// reused for as long as they exist).
//
// The model has no transport of its own: the studio's transport, loop and drums channel are
// reached through the engine delegate. Everything is called on the main thread.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Application/Sources/Contracts/DrumMachineDelegates.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineEngine.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineFile.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineItems.h"

class NXRandom;
class NXTimer;
class NXXmlNode;
class DrumMachineStretch;

namespace Platform {
class SerialQueue;
class UserDefaults;
} // namespace Platform

class DrumMachine {
public:
    struct Places {
        std::filesystem::path caches;    // the render files, the unpacked library
        std::filesystem::path documents; // exported drum tracks
        std::filesystem::path resources; // the groove archive
    };
    static constexpr int kDefaultDisplayedStyle = 14;
    static constexpr float kDefaultBpm = 120.0f;

    DrumMachine(Places places, Platform::UserDefaults& defaults);
    ~DrumMachine();
    DrumMachine(const DrumMachine&) = delete;
    DrumMachine& operator=(const DrumMachine&) = delete;

    DrumMachineDelegate* delegate = nullptr;
    DrumEngineDelegate* engineDelegate = nullptr;

    DrumMachineEngine* drumMachineEngine() { return engine_.get(); }
    const DrumMachineFile::Ptr& filesRoot() const { return rootChild_; }
    const std::vector<DrumMachineFile::Ptr>& filesList() const { return theFilesList_; }
    bool areSoundsLoaded() const { return areSoundsLoaded_; }
    int currentDisplayedStyle() const { return currentDisplayedStyle_; }
    void setCurrentDisplayedStyle(int style) { currentDisplayedStyle_ = style; }
    bool resetSubCategory() const { return resetSubCategory_; }
    void setResetSubCategory(bool on) { resetSubCategory_ = on; }
    void clearResetSubCategory() { resetSubCategory_ = false; }

    // The library: unpacked when new and scanned on the work queue; the delegates hear
    // onDrumMachineSoundsLoaded and onDrumEngineSoundsLoaded when it is ready.
    void loadSounds();
    // Installs a scanned library (what loadSounds does when its scan is done).
    void setLibrary(DrumMachineFile::Ptr root, std::vector<DrumMachineFile::Ptr> files);
    // Blocks until the work queue has nothing left to run.
    void waitForWorkQueue();

    // Beats and frames at the current tempo.
    int framesPerBeat() const;
    int framesForBeats(int beats) const { return beats * framesPerBeat(); }
    int framePositionRoundToBeat(int frame) const;
    int frameFromSequence(int index, bool blockEnd) const;
    int sequenceFromFrame(int frame, bool blockEnd) const;
    struct DisplayBeat {
        int beat = 1, bar = 1;
        float seconds = 0.0f;
        int part = -1;
        float absBeat = 0.0f;
    };
    DisplayBeat readDisplayBeat() const;

    // Snaps and sequence.
    const std::vector<DrumMachineSnap>& snapsList() const { return theSnapsList_; }
    const std::vector<DrumMachineSequenceItem>& sequenceList() const { return theSequenceList_; }
    DrumMachineSnap snapsAdd(const DrumMachineFile::Ptr& file);
    DrumMachineSnap snapsFindOrAddFile(const DrumMachineFile::Ptr& file);
    void snapsRemoveIndex(int index);
    DrumMachineSnap findSnapByIdentifier(int identifier) const;
    void sequenceAddFile(const DrumMachineFile::Ptr& file);
    void sequenceInsertFile(const DrumMachineFile::Ptr& file, int beforeIndex);
    void sequenceReplaceFile(const DrumMachineFile::Ptr& file, int index);
    void sequenceRemoveIndex(int index);
    void sequenceSetFillIn(int index, const DrumMachineFile::Ptr& file);
    void sequenceSetFillOut(int index, const DrumMachineFile::Ptr& file);
    void sequenceSetCymbal(bool on, int index);
    void clearAll();
    void setSequenceActivationLock(bool on);
    void activateSequence();

    // Transport, loop and audition, through the engine delegate.
    void play();
    void playFromExternal();
    void stop();
    void stopFromExternal();
    bool isPlaying();
    void gotoPositionSequenceIndex(int index);
    void setLoopActive(bool on, int fromIndex, int toIndex);
    void getLoopActive(bool* active, int* fromIndex, int* toIndex);
    void getLoopActiveBeats(bool* active, float* fromBeat, float* toBeat);
    bool loopIsActive();
    bool loopIsEnabled();
    void loopUpdatedFromExternal();
    void playPreview(const DrumMachineFile::Ptr& file);

    // Tempo: a change reaches the render files after 1 s without a further change.
    void setBpm(float bpm);
    void setBpmAndPropagate(float bpm);
    float currentBpm() const { return theBpm_.load(); }
    float renderedBpm() const { return theRenderedBpm_.load(); }
    void bpmDetectHit();

    // The drums channel's mix, forwarded to the engine delegate.
    float effectsGetSend1();
    void effectsSetSend1(float value);
    float effectsGetSend2();
    void effectsSetSend2(float value);
    float effectsGetVolume();
    void effectsSetVolume(float value);
    float effectsGetSolo();
    void effectsSetSolo(bool on);
    float effectsGetMute();
    void effectsSetMute(bool on);
    float audioLevel();
    bool isRecording();

    // The document (it travels in every preset). Until the library is loaded, the last
    // document loaded is kept as its text, saved unchanged and applied once the library is
    // there.
    std::string saveAsXml() const;
    // The document is read from text (tree, its parse, says only that there was one): a
    // missing drummachine element gives the default song.
    void loadFromXml(const NXXmlNode* tree, const std::string& text);
    void newDefaultDocument();
    void newDefaultSequence();
    void randomizeWithCategory(const DrumMachineFile::Ptr& style, NXRandom& random);
    // 32 grooves drawn from the whole library, without fills or cymbals.
    void randomizeSequence(NXRandom& random);
    // The document as a file of its own, Documents/"drumMachine.xml" (written atomically).
    std::string loadSavePath() const;
    bool save() const;
    void load();

    // Render passes.
    // A pass that ends by rebuilding the engine's song and then running done on the main
    // thread; dropped (done never runs) while another pass is queued or running.
    void sequenceToEngineExecuteWhenDone(std::function<void()> done);
    void applyNowBpmChange();
    // Stops a running pass within one stretch block and waits for it.
    void abortWaitSyncWorkQueue();
    bool isMovingToEngine() const { return isMovingToEngine_.load(); }
    // The render file of a groove at a tempo: caches/"%2.2f-<name>.wav".
    std::string renderPathFor(const DrumMachineFile& groove, float bpm) const;

    // Export: the song as Documents/"<prefix>_Drumtrack_%03d.wav", never over a file there.
    std::string newPathForRender();
    bool renderOnFile();

    // Builds the engine's song from the sequence (the end of every render pass).
    void batchBuildEngineSequence();

private:
    void reassignSequenceBeatPositions();
    void purgeLostSnapsSequence();
    void purgeUnreferencedSnaps();
    void editedSequence(); // beat positions, unused snaps, activation
    void requestPass(std::function<void()> done);
    void runPass(uint64_t pass, const std::vector<DrumMachineSnap>& snaps, const std::function<void()>& done);
    void appendSlot(const DrumMachineSnap& snap);
    void post(std::function<void()> call);
    Platform::SerialQueue& workQueue();

    Places places_;
    Platform::UserDefaults& defaults_;
    DrumMachineFile::Ptr rootChild_;
    std::vector<DrumMachineFile::Ptr> theFilesList_;
    std::vector<DrumMachineSnap> theSnapsList_;
    std::vector<DrumMachineSequenceItem> theSequenceList_;
    std::atomic<float> theBpm_{kDefaultBpm};
    std::atomic<float> theRenderedBpm_{kDefaultBpm};
    std::unique_ptr<DrumMachineEngine> engine_;
    int currentDisplayedStyle_ = kDefaultDisplayedStyle;
    bool resetSubCategory_ = false;
    bool areSoundsLoaded_ = false;
    int activateSequenceLock_ = 0;
    bool loopSetInternally_ = false;
    int loopSetInternallyFromIndex_ = 0, loopSetInternallyToIndex_ = 0;
    std::unique_ptr<NXTimer> delayedApplyBpmChange_;
    std::atomic<bool> isMovingToEngine_{false};
    std::atomic<bool> abortWorkQueue_{false};
    std::atomic<uint64_t> pass_{0}; // a rebuild posted by an older pass is dropped
    std::unique_ptr<DrumMachineStretch> stretch_;
    std::unique_ptr<Platform::SerialQueue> workQueue_;
    std::string pendingDocument_;         // loaded before the library was
    std::shared_ptr<DrumMachine*> alive_; // posted calls check it: the model may be gone
};

/*
 * Holds a drum song as a row of slots, each pointing at snaps that stand for groove files, and
 * hands it to the engine as timed pieces of audio. Edits change the lists, recompute the slots'
 * beat positions, then go through activateSequence, which tells delegate and passes the sequence
 * on. Positions are kept in beats and turned into frames with the current tempo, so a tempo change
 * needs a new hand-over. Transport, loop and mix are not decided here: they are asked of
 * engineDelegate, and delegate is told of changes.
 */
#include "Application/Sources/DrumsMachine/Engine/DrumMachine.h"

#include <algorithm>
#include <cmath>

#include "Application/Sources/DrumsMachine/Engine/DrumMachineStretch.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineUtils.h"
#include "MTK/Nxux/NXTimer.h"
#include "MTK/Nxux/NXXmlNode.h"
#include "Platform/RunLoop/RunLoop.h"
#include "Platform/RunLoop/SerialQueue.h"

namespace {
// Delay between the last tempo change and the rebuilding of the sequence; each further change
// starts it anew.
constexpr double kApplyBpmSeconds = 1.0;
}

DrumMachine::DrumMachine(Places places, Platform::UserDefaults& defaults)
    : places_(std::move(places)), defaults_(defaults), rootChild_(DrumMachineFile::MakeRoot()),
      engine_(std::make_unique<DrumMachineEngine>()),
      delayedApplyBpmChange_(NXTimer::createOnTarget([this] { applyNowBpmChange(); }, kApplyBpmSeconds)),
      stretch_(std::make_unique<DrumMachineStretch>()), alive_(std::make_shared<DrumMachine*>(this))
{
}

// The timer goes first because its callback holds a bare this and would start another hand-over to
// the engine during teardown.
DrumMachine::~DrumMachine()
{
    delayedApplyBpmChange_->dismiss();
    abortWaitSyncWorkQueue();
    workQueue_.reset(); // finishes what is queued (a scan) before the members go
    alive_.reset();
}

// A null root becomes an empty tree, so rootChild_ is never left null here. A document waiting for
// the sounds is loaded now, after areSoundsLoaded_ is set; it is taken out of pendingDocument_
// before the load, so a load that sets the member again is not wiped out.
void DrumMachine::setLibrary(DrumMachineFile::Ptr root, std::vector<DrumMachineFile::Ptr> files)
{
    rootChild_ = root ? std::move(root) : DrumMachineFile::MakeRoot();
    theFilesList_ = std::move(files);
    areSoundsLoaded_ = true;
    if (!pendingDocument_.empty()) {
        const std::string document = std::move(pendingDocument_);
        pendingDocument_.clear();
        loadFromXml(NXXmlNode::parseText(document).get(), document);
    }
}

// Beats and frames.

int DrumMachine::framesPerBeat() const { return DrumMachineUtils::framesPerBeatForBpm(currentBpm()); }

// Goes to the nearest beat. With 22050 frames a beat, frame 30000 is about 1.36 beats and gives
// 22050, while 34000 is about 1.54 and gives 44100.
int DrumMachine::framePositionRoundToBeat(int frame) const
{
    const int beat = framesPerBeat();
    return beat * static_cast<int>(std::lround(static_cast<double>(frame) / beat));
}

// Start or end of a slot in frames. A slot at beat 8 lasting 16 beats, at 22050 frames a beat,
// starts at 176400 and ends at 529200. An index out of range answers 0, which is also the start of
// the first slot.
int DrumMachine::frameFromSequence(int index, bool blockEnd) const
{
    if (index < 0 || index >= static_cast<int>(theSequenceList_.size()))
        return 0;
    const auto& slot = theSequenceList_[static_cast<size_t>(index)];
    return framesPerBeat() * (slot.beatPosition + (blockEnd ? slot.snap->file()->beatsDuration() : 0));
}

// On the border of two slots blockEnd decides: with slots over beats 0 to 8 and 8 to 24, the frame
// of beat 8 belongs to slot 1 as a start and to slot 0 as an end. A frame outside the sequence
// answers 0, so 0 does not prove a hit.
int DrumMachine::sequenceFromFrame(int frame, bool blockEnd) const
{
    for (int i = 0; i < static_cast<int>(theSequenceList_.size()); ++i) {
        const int start = frameFromSequence(i, false), end = frameFromSequence(i, true);
        if (blockEnd ? (frame > start && frame <= end) : (frame >= start && frame < end))
            return i;
    }
    return 0;
}

DrumMachine::DisplayBeat DrumMachine::readDisplayBeat() const
{
    const int position = engine_->TransportPosition();
    const int beat = framesPerBeat();
    const int d = position / beat;
    DisplayBeat display;
    // The second modulo keeps the beat within 1 to 4 when d is negative: -1 gives 4. For d = 9 the
    // beat is 2 and the bar 3.
    display.beat = (d % 4 + 4) % 4 + 1;
    display.bar = d / 4 + 1;
    display.seconds = static_cast<float>(position) / 44100.0f;
    // batchBuildEngineSequence numbers slots from 1, so taking one off gives the slot index, and
    // reference 0 becomes -1.
    display.part = static_cast<int>(engine_->TransportPlayingReference()) - 1;
    display.absBeat = static_cast<float>(position) / static_cast<float>(beat);
    return display;
}

// Snaps and sequence.

DrumMachineSnap DrumMachine::snapsAdd(const DrumMachineFile::Ptr& file)
{
    // Takes the lowest free number, so identifiers of removed snaps are used again: with 1, 2 and
    // 4 in the list the new one is 3.
    int identifier = 1;
    while (findSnapByIdentifier(identifier))
        ++identifier;
    theSnapsList_.push_back(std::make_shared<DrumMachineSnapItem>(identifier, file));
    return theSnapsList_.back();
}

// Compares file pointers, not paths, so one file object shares one snap across slots. A null file
// gives a null snap, which the fill setters use to clear a fill.
DrumMachineSnap DrumMachine::snapsFindOrAddFile(const DrumMachineFile::Ptr& file)
{
    if (!file)
        return nullptr;
    for (const auto& snap : theSnapsList_)
        if (snap->file() == file)
            return snap;
    return snapsAdd(file);
}

void DrumMachine::snapsRemoveIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(theSnapsList_.size()))
        return;
    theSnapsList_.erase(theSnapsList_.begin() + index);
    purgeLostSnapsSequence();
}

DrumMachineSnap DrumMachine::findSnapByIdentifier(int identifier) const
{
    for (const auto& snap : theSnapsList_)
        if (snap->identifier() == identifier)
            return snap;
    return nullptr;
}

// A slot cannot exist without its main snap and is dropped with it, while a lost fill is only
// cleared and the slot stays. Dropping comes first, so the loop below sees only slots that remain.
void DrumMachine::purgeLostSnapsSequence()
{
    auto listed = [this](const DrumMachineSnap& snap) {
        return snap && std::find(theSnapsList_.begin(), theSnapsList_.end(), snap) != theSnapsList_.end();
    };
    std::erase_if(theSequenceList_, [&](const DrumMachineSequenceItem& slot) { return !listed(slot.snap); });
    for (auto& slot : theSequenceList_) {
        if (!listed(slot.fillIn))
            slot.fillIn = nullptr;
        if (!listed(slot.fillOut))
            slot.fillOut = nullptr;
    }
}

// A snap used only as a fill still counts as used. Run it after an edit has changed the slots,
// since only then is the old snap without a reference.
void DrumMachine::purgeUnreferencedSnaps()
{
    std::erase_if(theSnapsList_, [this](const DrumMachineSnap& snap) {
        return std::none_of(theSequenceList_.begin(), theSequenceList_.end(), [&](const DrumMachineSequenceItem& slot) {
            return slot.snap == snap || slot.fillIn == snap || slot.fillOut == snap;
        });
    });
}

// Running sum of slot lengths: 16, 8 and 16 beats give positions 0, 16 and 24. Each slot must have
// a snap with a file. Frames are computed from these positions, so this comes before the sequence
// is activated.
void DrumMachine::reassignSequenceBeatPositions()
{
    int beats = 0;
    for (auto& slot : theSequenceList_) {
        slot.beatPosition = beats;
        beats += slot.snap->file()->beatsDuration();
    }
}

// Leaves the position at 0; the caller has to run reassignSequenceBeatPositions afterwards.
void DrumMachine::appendSlot(const DrumMachineSnap& snap)
{
    theSequenceList_.push_back({snap, nullptr, nullptr, false, 0});
}

void DrumMachine::sequenceAddFile(const DrumMachineFile::Ptr& file)
{
    if (auto snap = snapsFindOrAddFile(file)) {
        appendSlot(snap);
        reassignSequenceBeatPositions();
        activateSequence();
    }
}

void DrumMachine::sequenceInsertFile(const DrumMachineFile::Ptr& file, int beforeIndex)
{
    auto snap = snapsFindOrAddFile(file);
    if (!snap)
        return;
    // An index below 0 inserts at the front, one past the end appends.
    const auto at = std::clamp(beforeIndex, 0, static_cast<int>(theSequenceList_.size()));
    theSequenceList_.insert(theSequenceList_.begin() + at, {snap, nullptr, nullptr, false, 0});
    reassignSequenceBeatPositions();
    activateSequence();
}

// Shared end of edits that can change lengths or drop a snap. Activation is last, so delegate and
// the engine meet the finished lists.
void DrumMachine::editedSequence()
{
    reassignSequenceBeatPositions();
    purgeUnreferencedSnaps();
    activateSequence();
}

void DrumMachine::sequenceReplaceFile(const DrumMachineFile::Ptr& file, int index)
{
    auto snap = snapsFindOrAddFile(file);
    if (!snap || index < 0 || index >= static_cast<int>(theSequenceList_.size()))
        return;
    theSequenceList_[static_cast<size_t>(index)].snap = snap;
    editedSequence();
}

void DrumMachine::sequenceRemoveIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(theSequenceList_.size()))
        return;
    theSequenceList_.erase(theSequenceList_.begin() + index);
    editedSequence();
}

void DrumMachine::sequenceSetFillIn(int index, const DrumMachineFile::Ptr& file)
{
    if (index < 0 || index >= static_cast<int>(theSequenceList_.size()))
        return;
    theSequenceList_[static_cast<size_t>(index)].fillIn = snapsFindOrAddFile(file);
    editedSequence();
}

void DrumMachine::sequenceSetFillOut(int index, const DrumMachineFile::Ptr& file)
{
    if (index < 0 || index >= static_cast<int>(theSequenceList_.size()))
        return;
    theSequenceList_[static_cast<size_t>(index)].fillOut = snapsFindOrAddFile(file);
    editedSequence();
}

void DrumMachine::sequenceSetCymbal(bool on, int index)
{
    if (index < 0 || index >= static_cast<int>(theSequenceList_.size()))
        return;
    // A cymbal changes neither lengths nor snap references, so activation alone is enough.
    theSequenceList_[static_cast<size_t>(index)].hasCymbal = on;
    activateSequence();
}

// Empties the lists only; delegate and the engine are not told until activateSequence is called.
void DrumMachine::clearAll()
{
    theSnapsList_.clear();
    theSequenceList_.clear();
}

// A counter, so locks can nest and each true needs its false. The last release activates the
// sequence once, standing in for the activations held back meanwhile.
void DrumMachine::setSequenceActivationLock(bool on)
{
    activateSequenceLock_ += on ? 1 : -1;
    if (activateSequenceLock_ == 0)
        activateSequence();
}

void DrumMachine::activateSequence()
{
    if (activateSequenceLock_ != 0)
        return;
    if (delegate)
        delegate->onDrumMachineSequenceChanged(this);
    sequenceToEngineExecuteWhenDone({});
}

// Lays out each slot so that its fills replace parts of the main groove. For a slot at beat 8 of
// 16 beats with a fill-in of 2 and a fill-out of 4, the fill-in covers beats 8 to 10, the main
// groove runs from 10 for 10 beats, starting 2 beats into its file, and the fill-out covers 20 to
// 24. Beat positions must be up to date.
void DrumMachine::batchBuildEngineSequence()
{
    const int beat = framesPerBeat();
    engine_->BatchBegin();
    for (size_t s = 0; s < theSequenceList_.size(); ++s) {
        const auto& slot = theSequenceList_[s];
        const auto reference = static_cast<uint32_t>(s + 1);
        const int position = slot.beatPosition, beats = slot.snap->file()->beatsDuration();
        if (slot.hasCymbal)
            if (const auto substyle = slot.snap->file()->parent(); substyle && substyle->cymbal()) {
                const auto& cymbal = substyle->cymbal();
                // Reference 0 keeps the cymbal from being taken for a slot. Its length is the
                // file's own in frames, not a number of beats.
                engine_->BatchAdd(cymbal->path(), position * beat, 0, static_cast<int>(cymbal->framesLength()), 0);
            }
        int fillInBeats = 0, fillOutBeats = 0;
        if (slot.fillOut) {
            fillOutBeats = slot.fillOut->file()->beatsDuration();
            engine_->BatchAdd(slot.fillOut->pathForPlayback(), (position + beats - fillOutBeats) * beat, 0,
                              fillOutBeats * beat, reference);
        }
        if (slot.fillIn) {
            fillInBeats = slot.fillIn->file()->beatsDuration();
            engine_->BatchAdd(slot.fillIn->pathForPlayback(), position * beat, 0, fillInBeats * beat, reference);
        }
        engine_->BatchAdd(slot.snap->pathForPlayback(), (position + fillInBeats) * beat, fillInBeats * beat,
                          (beats - fillOutBeats - fillInBeats) * beat, reference);
    }
    engine_->BatchEnd();
}

// Transport, loop and audition.

void DrumMachine::play()
{
    // The transport is started from the completion callback, so playback begins with the sequence
    // already handed over. Both delegates are tested when the callback runs, as they may have
    // changed by then.
    sequenceToEngineExecuteWhenDone([this] {
        if (engineDelegate)
            engineDelegate->onDrumEngineTransportPlay(this);
        if (delegate)
            delegate->onDrumMachineTransportChanged(this);
    });
}

// For a start that came from outside: engineDelegate is not asked to play, which would send the
// command back to its source.
void DrumMachine::playFromExternal()
{
    sequenceToEngineExecuteWhenDone([this] {
        if (delegate)
            delegate->onDrumMachineTransportChanged(this);
    });
}

void DrumMachine::stop()
{
    if (engineDelegate)
        engineDelegate->onDrumEngineTransportStop(this);
    if (delegate)
        delegate->onDrumMachineTransportChanged(this);
}

// engineDelegate is left out here, unlike in stop, because the transport is already stopping on
// its side.
void DrumMachine::stopFromExternal()
{
    if (delegate)
        delegate->onDrumMachineTransportChanged(this);
    engine_->PlayPreview("");
}

bool DrumMachine::isPlaying() { return engineDelegate && engineDelegate->onDrumEngineTransportIsPlaying(this); }

void DrumMachine::gotoPositionSequenceIndex(int index)
{
    const int frame = frameFromSequence(index, false);
    if (engineDelegate)
        engineDelegate->onDrumEngineTransportSetHead(this, frame);
    // While playing, the move is left to engineDelegate; the engine's position is set directly
    // only at rest. An index out of range goes to frame 0.
    if (!isPlaying())
        engine_->SetTransportPosition(frame);
    if (delegate)
        delegate->onDrumMachineTransportChanged(this);
}

// An index outside the sequence switches the loop off with both points at 0. The request is
// remembered as slot indexes rather than frames, so applyNowBpmChange can work out the points
// again at a new tempo.
void DrumMachine::setLoopActive(bool on, int fromIndex, int toIndex)
{
    const int slots = static_cast<int>(theSequenceList_.size());
    const bool valid = on && fromIndex >= 0 && toIndex >= 0 && fromIndex < slots && toIndex < slots;
    const int in = valid ? frameFromSequence(fromIndex, false) : 0;
    const int out = valid ? frameFromSequence(toIndex, true) : 0;
    if (engineDelegate)
        engineDelegate->onDrumEngineLoopSetActive(this, valid, in, out);
    loopSetInternally_ = on;
    loopSetInternallyFromIndex_ = fromIndex;
    loopSetInternallyToIndex_ = toIndex;
}

// The end point is looked up as a block end, so a loop closing on a border names the slot before
// it. Without a loop both indexes come out as 0, so read active first. Null pointers are skipped.
void DrumMachine::getLoopActive(bool* active, int* fromIndex, int* toIndex)
{
    bool on = false;
    int in = -1, out = -1;
    if (engineDelegate)
        engineDelegate->onDrumEngineLoopGetActive(this, &on, &in, &out);
    if (active)
        *active = on;
    if (fromIndex)
        *fromIndex = sequenceFromFrame(in, false);
    if (toIndex)
        *toIndex = sequenceFromFrame(out, true);
}

void DrumMachine::getLoopActiveBeats(bool* active, float* fromBeat, float* toBeat)
{
    bool on = false;
    int in = -1, out = -1;
    if (engineDelegate)
        engineDelegate->onDrumEngineLoopGetActive(this, &on, &in, &out);
    // -1 means no point is set and is passed through undivided; other frames are divided by the
    // beat length, so 44100 at 22050 frames a beat is 2.0.
    const auto beats = [this](int frame) {
        return frame == -1 ? -1.0f : static_cast<float>(frame) / static_cast<float>(framesPerBeat());
    };
    if (active)
        *active = on;
    if (fromBeat)
        *fromBeat = beats(in);
    if (toBeat)
        *toBeat = beats(out);
}

bool DrumMachine::loopIsActive()
{
    bool on = false;
    if (engineDelegate)
        engineDelegate->onDrumEngineLoopGetActive(this, &on, nullptr, nullptr);
    // Both points are passed as null above, so an engineDelegate must accept null for them.
    return on;
}

bool DrumMachine::loopIsEnabled() { return engineDelegate && engineDelegate->onDrumEngineTransportLoopIsEnabled(this); }

void DrumMachine::loopUpdatedFromExternal()
{
    // The loop now belongs to the outside, so a later tempo change must not put the remembered
    // slots back.
    loopSetInternally_ = false;
    if (delegate)
        delegate->onDrumMachineTransportChanged(this);
}

void DrumMachine::playPreview(const DrumMachineFile::Ptr& file)
{
    engine_->PlayPreview(file ? file->path() : std::string());
}

// Tempo.

void DrumMachine::setBpm(float bpm)
{
    // An unchanged tempo neither notifies nor restarts the timer, which also ends a round trip
    // when a listener sets the same value again.
    if (bpm == currentBpm())
        return;
    theBpm_.store(bpm);
    if (delegate)
        delegate->onDrumMachineUpdatedBpm(this);
    // Stopping before starting restarts the delay, so a dragged tempo control causes one rebuild
    // at the end instead of one for each step.
    delayedApplyBpmChange_->stop();
    delayedApplyBpmChange_->runOnce();
}

// setBpm alone tells only delegate; this also tells engineDelegate, even when the value has not
// changed.
void DrumMachine::setBpmAndPropagate(float bpm)
{
    setBpm(bpm);
    if (engineDelegate)
        engineDelegate->onDrumEngineBpmUpdated(this);
}

void DrumMachine::bpmDetectHit()
{
    if (engineDelegate)
        engineDelegate->onDrumEngineBpmTapTempo(this);
}

void DrumMachine::applyNowBpmChange()
{
    sequenceToEngineExecuteWhenDone({});
    // The same slots cover different frames at the new tempo, so the loop points are set again,
    // but only for a loop set through setLoopActive.
    if (loopSetInternally_)
        setLoopActive(loopSetInternally_, loopSetInternallyFromIndex_, loopSetInternallyToIndex_);
}

// The drums channel's mix.

float DrumMachine::effectsGetSend1() { return engineDelegate ? engineDelegate->onDrumEngineGetSend1(this) : 0.0f; }
// The mix has no copy in this class: setters are dropped and getters answer 0 while engineDelegate
// is missing.
void DrumMachine::effectsSetSend1(float value)
{
    if (engineDelegate)
        engineDelegate->onDrumEngineSetSend1(this, value);
}
float DrumMachine::effectsGetSend2() { return engineDelegate ? engineDelegate->onDrumEngineGetSend2(this) : 0.0f; }
void DrumMachine::effectsSetSend2(float value)
{
    if (engineDelegate)
        engineDelegate->onDrumEngineSetSend2(this, value);
}
float DrumMachine::effectsGetVolume() { return engineDelegate ? engineDelegate->onDrumEngineGetVolume(this) : 0.0f; }
void DrumMachine::effectsSetVolume(float value)
{
    if (engineDelegate)
        engineDelegate->onDrumEngineSetVolume(this, value);
}
// Solo and mute are read as 1 or 0 in a float, though their setters take a bool.
float DrumMachine::effectsGetSolo()
{
    return engineDelegate && engineDelegate->onDrumEngineGetSolo(this) ? 1.0f : 0.0f;
}
void DrumMachine::effectsSetSolo(bool on)
{
    if (engineDelegate)
        engineDelegate->onDrumEngineSetSolo(this, on);
}
float DrumMachine::effectsGetMute()
{
    return engineDelegate && engineDelegate->onDrumEngineGetMute(this) ? 1.0f : 0.0f;
}
void DrumMachine::effectsSetMute(bool on)
{
    if (engineDelegate)
        engineDelegate->onDrumEngineSetMute(this, on);
}
float DrumMachine::audioLevel() { return engineDelegate ? engineDelegate->onDrumEngineGetLevel(this) : 0.0f; }
bool DrumMachine::isRecording() { return engineDelegate && engineDelegate->onDrumEngineIsRecording(this); }

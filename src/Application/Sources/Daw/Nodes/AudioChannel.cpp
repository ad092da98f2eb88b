/*
 * Renders one audio track as a six-channel block and keeps its clip sources, settings and recorded
 * takes in step with the project tree. Tree callbacks copy properties into atomics and add, change
 * or remove events in two sources, one for ordinary clips and one for the frozen render;
 * processBlock then mixes input, clips, rig, EQ, fader, sends and pan from that state. Each change
 * ends in noteChange, which makes skipsSilentBlock check again whether the track may be skipped. A
 * transport stop is queued by handleTransportMessage and becomes a clip only when the main thread
 * calls runEndedTakes.
 */
#include "Application/Sources/Daw/Nodes/AudioChannel.h"

#include "Application/Sources/Daw/MasterFx/MasterFxWrapper.h"
#include "Application/Sources/Daw/Nodes/ChannelTypes.h"
#include "Application/Sources/Daw/Nodes/ClipFiles.h"
#include "DAW/Actions/PunchClipActions.h"
#include "DAW/Audio/ClipReader.h"
#include "DAW/Engine.h"
#include "DAW/ProjectIds.h"
#include "DAW/Transport.h"
#include "DAW/Utilities/PropertyValues.h"

#include <algorithm>
#include <cmath>

namespace Ids = Vorn::DAW::ProjectIds;
using Vorn::DAW::Project;
using Vorn::DAW::Audio::SequenceSource;
namespace Values = Vorn::DAW::Utilities;

namespace {
// Every property the node keeps, in the order it re-reads them.
const juce::Identifier* const kKeptProperties[] = {
    &Ids::volumeFader,      &Ids::panSlider, &Ids::muteButton, &Ids::soloButton,    &Ids::mutedBySolo,
    &Ids::invertInputPhase, &Ids::recButton, &Ids::fxButton,   &Ids::monitorButton, &Ids::monitorDuringPlayback,
    &Ids::auxFader1,        &Ids::auxFader2, &Ids::eqLowKnob,  &Ids::eqMidKnob,     &Ids::eqHiKnob,
};

void clearAll(juce::AudioBuffer<float>& buffer) { buffer.clear(); }

// The demo song is mono: both sides of the pair hear it.
void addToPair(juce::AudioBuffer<float>& buffer, const float* mono, int frames)
{
    buffer.addFrom(0, 0, mono, frames);
    buffer.addFrom(1, 0, mono, frames);
}

// The clip properties a clip's placement is read from.
bool changesWhatAClipPlays(const juce::Identifier& name)
{
    // totalLength is not in this list, so a change to it alone does not reach the clip source;
    // modifyEvent likewise keeps the length the source already holds.
    for (const auto* played : {&Ids::playStartSample, &Ids::waveStartSample, &Ids::waveEndSample, &Ids::fadeInSample,
                               &Ids::fadeOutSample, &Ids::amplitude})
        if (name == *played)
            return true;
    return false;
}

// How long the main thread waits for the recorder to finish writing a take before reading it.
constexpr int kTakeWaitMilliseconds = 2000;
} // namespace

// The clips already in the tree are loaded before the listener is attached, so later additions
// come only through valueTreeChildAdded. The host is still null when the properties are first
// read, which is why setMultiTrax reads them again. The rate and block size set here hold until
// prepareToPlay gives the real ones.
AudioChannel::AudioChannel(unsigned int uid, const Project::Item& item, Vorn::DAW::Engine* engine)
    : StudioChannel(uid, item, Vorn::DAW::Nodes::kAudioChannel), numInputs_(monoOrStereoInputsOf(item)), engine_(engine)
{
    for (auto* source : {&clipSource_, &frozenSource_}) {
        source->setLooping(false);
        source->setClearsInput(true);
    }
    setPlayConfigDetails(numInputs_, 6, 44100.0, 512);
    const auto& tree = getItem().getNode();
    for (int i = 0; i < tree.getNumChildren(); ++i) {
        const auto child = tree.getChild(i);
        const Project::Item clip = getItem().getChild(i);
        if (child.hasType(Ids::AUDIOCLIP))
            addEvent(clip, Values::readInt(child[Ids::clipId]));
        else if (child.hasType(Ids::AUDIOFREEZECLIP))
            addFrozenEvent(clip);
    }
    getItem().getNode().addListener(this);
    refreshProperties();
}

AudioChannel::~AudioChannel()
{
    // Both listeners come off before the members are destroyed, so no tree or transport callback
    // can reach a half-destroyed node.
    getItem().getNode().removeListener(this);
    if (auto* transport = getTransport())
        transport->removeListener(this);
}

void AudioChannel::prepareToPlay(double rate, int frames)
{
    setPlayConfigDetails(numInputs_, 6, rate, frames);
    clipSource_.prepareToPlay(frames, rate);
    frozenSource_.prepareToPlay(frames, rate);
    // At least two channels even for a mono track, whose single input count would otherwise size
    // the buffer to one.
    clipBuffer_.setSize(std::max(numInputs_, 2), frames);
    initBounceBuffer(2, frames);
    // The length of these scratch buffers is also the largest block the node accepts: processBlock
    // and settledOnSilence compare the block length with demoBuffer_.size().
    for (auto* scratch : {&inputCopy_, &fxOut_, &demoBuffer_})
        scratch->assign(static_cast<std::size_t>(frames), 0.0f);
    strip_.prepare(rate, frames);
    noteChange();
}

void AudioChannel::releaseResources()
{
    // Swapping with an empty vector frees the memory, which clear() need not do. With demoBuffer_
    // empty, processBlock answers any block that has frames with silence until prepareToPlay runs
    // again.
    for (auto* scratch : {&inputCopy_, &fxOut_, &demoBuffer_})
        std::vector<float>().swap(*scratch);
    clipSource_.releaseResources();
    frozenSource_.releaseResources();
}

void AudioChannel::setTransport(Vorn::DAW::Transport* transport)
{
    // The old transport has to be fetched before DawNode::setTransport replaces it, or this node
    // would stay registered as its listener.
    if (auto* old = getTransport())
        old->removeListener(this);
    DawNode::setTransport(transport);
    if (transport != nullptr)
        transport->addListener(this);
    noteChange();
}

void AudioChannel::setMultiTrax(ChannelHost* host)
{
    host_.store(host);
    // The strip is handed the host's master effects wrapper along with each property, so the
    // properties are read again now that the host is known.
    refreshProperties();
    noteChange();
}

// ---------------------------------------------------------------- properties

void AudioChannel::refreshProperties()
{
    for (const auto* name : kKeptProperties)
        readProperty(*name);
}

void AudioChannel::readProperty(const juce::Identifier& name)
{
    keepProperty(name);
    noteChange();
}

// Copies one property from the tree to where the render reads it. The switches handled here become
// atomics of this class; any other name, including those in kKeptProperties not matched here, goes
// to the strip together with the master effects wrapper, or null without a host.
void AudioChannel::keepProperty(const juce::Identifier& name)
{
    const auto& tree = getItem().getNode();
    const auto flag = [&tree, &name](std::atomic<int>& member) { member.store(Values::readInt(tree[name])); };
    if (name == Ids::panSlider) {
        // Absent, the pan sits in the centre, as a new project puts it.
        pan_.store(std::clamp(static_cast<float>(Values::readDouble(tree[name], 0.5)), 0.0f, 1.0f));
        return;
    }
    if (name == Ids::recButton)
        return flag(armed_);
    if (name == Ids::fxButton)
        return flag(fx_);
    if (name == Ids::monitorButton)
        return flag(monitor_);
    if (name == Ids::monitorDuringPlayback)
        return flag(monitorDuringPlayback_);
    if (name == Ids::invertInputPhase)
        return flag(invertInputPhase_);
    auto* host = host_.load();
    strip_.readProperty(tree, name, host != nullptr ? host->getMasterFxWrapper() : nullptr);
}

void AudioChannel::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& name)
{
    // ValueTree equality compares identity, not content, so this is true only for the track's own
    // node and not for a clip with equal properties.
    if (tree == getItem().getNode()) {
        readProperty(name);
        return;
    }
    // A clip moved, trimmed, faded or turned up or down (on screen, by an action or by an
    // undo) plays its new span from the next block.
    if (tree.getParent() == getItem().getNode() && tree.hasType(Ids::AUDIOCLIP) && changesWhatAClipPlays(name))
        modifyEvent(Project::Item(getItem().getProject(), tree), Values::readInt(tree[Ids::clipId]));
}

void AudioChannel::valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child)
{
    // Listeners also hear about changes deeper in the tree; only direct children of the track are
    // its clips.
    if (parent != getItem().getNode())
        return;
    const Project::Item clip(getItem().getProject(), child);
    if (child.hasType(Ids::AUDIOCLIP)) {
        const int id = child.hasProperty(Ids::clipId) ? Values::readInt(child[Ids::clipId])
                                                      : getItem().getProject()->getNextClipUID();
        addEvent(clip, id);
    } else if (child.hasType(Ids::AUDIOFREEZECLIP)) {
        addFrozenEvent(clip);
    }
}

void AudioChannel::valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (parent != getItem().getNode())
        return;
    if (child.hasType(Ids::AUDIOCLIP)) {
        removeEvent(Values::readInt(child[Ids::clipId]));
    } else if (child.hasType(Ids::AUDIOFREEZECLIP)) {
        // The whole frozen source is emptied, not one event, which is why addFrozenEvent can give
        // its events the id 0. The lock is the one the other event changes take.
        const juce::ScopedLock lock(getEventLock());
        frozenSource_.clear();
        noteChange();
    }
}

// ---------------------------------------------------------------- clip events

SequenceSource::Placement AudioChannel::placementOf(const Project::Item& clip, int clipId)
{
    SequenceSource::Placement placement;
    const auto& tree = clip.getNode();
    auto* project = clip.getProject();
    // Projects of the first version store the sample positions as fractions. Every position
    // is kept inside the project's range, whatever the file says.
    const bool fractional = project != nullptr && project->getProjectRoot()[Ids::projectVersion].toString() == "1.0.0";
    // In a "1.0.0" project a position stored as 44100.7 is cut to 44100 before keptFrame bounds
    // it; in other projects readFrame reads it directly.
    const auto sample = [&tree, fractional](const juce::Identifier& name) {
        return fractional ? Values::keptFrame(std::trunc(Values::readDouble(tree[name])))
                          : Values::readFrame(tree[name]);
    };
    placement.playStart = sample(Ids::playStartSample);
    placement.waveStart = sample(Ids::waveStartSample);
    placement.waveEnd = sample(Ids::waveEndSample);
    placement.totalLength = sample(Ids::totalLength);
    placement.fadeIn = sample(Ids::fadeInSample);
    placement.fadeOut = sample(Ids::fadeOutSample);
    placement.amplitude = static_cast<float>(Values::readDouble(tree[Ids::amplitude], 1.0));
    placement.clipId = clipId;
    return placement;
}

juce::File AudioChannel::clipFile(const Project::Item& clip) const
{
    auto* project = getItem().getProject();
    if (project == nullptr)
        return {};
    return ClipFiles::audioFileIn(project->getAudioDir(), clip.getNode()[Ids::audioFile].toString());
}

// Opens the clip's file and adds it to the clip source. A clip whose file cannot be named or
// opened is left without an event and plays nothing. The reader is opened before the lock is
// taken, so a slow disk does not hold up others waiting for the event lock.
void AudioChannel::addEvent(const Project::Item& clip, int clipId)
{
    const auto file = clipFile(clip);
    if (file == juce::File())
        return;
    auto reader = Vorn::DAW::Audio::openClipReader(file);
    if (reader == nullptr)
        return;
    const juce::ScopedLock lock(getEventLock());
    clipSource_.addAudioEvent(std::move(reader), placementOf(clip, clipId));
    // The render thread owns the play head: it moves the source there before its next block.
    resyncClips_.store(true);
    noteChange();
}

void AudioChannel::addFrozenEvent(const Project::Item& clip)
{
    const auto file = clipFile(clip);
    if (file == juce::File())
        return;
    auto reader = Vorn::DAW::Audio::openClipReader(file);
    if (reader == nullptr)
        return;
    const juce::ScopedLock lock(getEventLock());
    frozenSource_.addAudioEvent(std::move(reader), placementOf(clip, 0));
    noteChange();
}

// Gives an existing event a new placement read from the tree. An id the source does not know is
// ignored, so callers may pass every clip of the track, as takeToClip does.
void AudioChannel::modifyEvent(const Project::Item& clip, int clipId)
{
    const juce::ScopedLock lock(getEventLock());
    auto current = clipSource_.getEventByClipIndex(clipId);
    if (!current)
        return;
    auto placement = placementOf(clip, clipId);
    // The length held by the source wins over the one in the tree, so an edit of position, trim,
    // fade or gain cannot alter it.
    placement.totalLength = current->totalLength;
    clipSource_.modifyAudioEvent(clipId, placement);
    noteChange();
}

void AudioChannel::removeEvent(int clipId)
{
    const juce::ScopedLock lock(getEventLock());
    clipSource_.removeAudioEventByClipId(clipId);
    noteChange();
}

// ---------------------------------------------------------------- takes and transport

void AudioChannel::startRecording()
{
    // Only an armed track with an engine and a project starts a take; otherwise the take number
    // stays as it was, and a later stop finds no new take.
    auto* project = getItem().getProject();
    if (armed_.load() == 0 || engine_ == nullptr || project == nullptr)
        return;
    const auto name = ClipFiles::takeBaseName(getItem().getNode()[Ids::channelName].toString());
    const auto file = project->getAudioDir().getNonexistentChildFile(name, ".wav", true);
    recordedFileName_ = file.getFullPathName();
    const auto take = takesStarted_.load() + 1;
    // The name is stored before takesStarted_ is raised, so a take number seen in a stop already
    // has its file name. Sixteen slots are reused in turn: take 17 overwrites the name of take 1
    // in slot 1.
    takeNames_[take % kKeptTakeNames] = recordedFileName_;
    takesStarted_.store(take);
    engine_->recordToFile(file);
}

void AudioChannel::handleTransportMessage(const juce::String& message)
{
    auto* transport = getTransport();
    if (transport == nullptr)
        return;
    if (message == "play" || message == "positionAbsolute") {
        // Both sources are moved, whichever is heard, so that turning fx on or off later continues
        // from the same place.
        clipSource_.setNextReadPosition(transport->getPositionInFrames());
        frozenSource_.setNextReadPosition(transport->getPositionInFrames());
    } else if (message == "stopRecording") {
        // The state is copied now because the clip is made later on the main thread, when another
        // take may have started or the tempo changed.
        const EndedTake ended{takesStarted_.load(), transport->isPreRolling(), transport->getRecordStartSample(),
                              transport->getTempo()};
        // Full rings mean the main thread has stalled for sixteen takes: the stop is dropped.
        auto& ring = juce::MessageManager::existsAndIsCurrentThread() ? endedOnMain_ : endedOnRender_;
        ring.Push(ended);
        if (auto* host = host_.load())
            host->wakeMainThread();
    }
}

// Empties both rings and turns each take still worth keeping into a clip. With takesStarted_ at
// 17, a stop of take 1 is dropped, since 17 - 1 reaches 16 and its slot now names take 17; a stop
// of take 2 still passes.
bool AudioChannel::runEndedTakes()
{
    bool clipped = false;
    for (auto* ring : {&endedOnMain_, &endedOnRender_}) {
        EndedTake ended;
        while (ring->Pop(ended)) {
            // Nothing recorded yet, a take already made a clip (a punch-out told before the
            // take's start was answered), a stop while counting in, or a name long replaced.
            if (ended.take <= lastClippedTake_ || ended.prerolling ||
                takesStarted_.load() - ended.take >= kKeptTakeNames)
                continue;
            // Marked before the clip is made, so a second stop told for the same take is passed
            // over.
            lastClippedTake_ = ended.take;
            takeToClip(juce::File(takeNames_[ended.take % kKeptTakeNames]), ended);
            clipped = true;
        }
    }
    return clipped;
}

void AudioChannel::takeToClip(const juce::File& file, const EndedTake& ended)
{
    auto* project = getItem().getProject();
    // This runs some time after the stop, so the armed state is read afresh: a track disarmed in
    // between gets no clip.
    if (armed_.load() == 0 || project == nullptr)
        return;
    // The recorder may still be writing, and the wait must come before the file is tested and
    // read. It blocks the main thread for up to two seconds.
    if (engine_ != nullptr)
        engine_->waitForTakes(kTakeWaitMilliseconds);
    if (!file.existsAsFile())
        return;
    project->newTransaction("Clip Record");
    Vorn::DAW::Actions::PunchClipActionFromFile(file, getItem(), ended.recordStart, static_cast<double>(ended.tempo))
        .perform();
    // The action trimmed the clips the take covers: their events follow.
    const auto& tree = getItem().getNode();
    for (int i = 0; i < tree.getNumChildren(); ++i)
        if (const auto child = tree.getChild(i); child.hasType(Ids::AUDIOCLIP))
            modifyEvent(getItem().getChild(i), Values::readInt(child[Ids::clipId]));
}

// ---------------------------------------------------------------- render

void AudioChannel::readClipBlock(juce::AudioBuffer<float>& buffer, int frames, bool frozen)
{
    auto& heard = frozen ? frozenSource_ : clipSource_;
    auto& other = frozen ? clipSource_ : frozenSource_;
    const juce::AudioSourceChannelInfo info(&buffer, 0, frames);
    heard.getNextAudioBlock(info);
    other.setNextReadPosition(other.getNextReadPosition() + frames);
}

// Tells whether running the block could change anything besides the read positions: the last block
// was silent, and no fader, send or pan movement, meter fall or bounce copy is still pending. The
// meter counts only in real time, as processBlock does not meter an offline render.
bool AudioChannel::settledOnSilence(int numSamples, Vorn::DAW::Transport& transport)
{
    // The input is heard only when armed; the rest is what the last silent block left.
    if (armed_.load() != 0 || bounceMode_.load() || !renderedSilence() ||
        numSamples > static_cast<int>(demoBuffer_.size()))
        return false;
    auto* host = host_.load();
    auto* wrapper = host != nullptr ? host->getMasterFxWrapper() : nullptr;
    const bool octo = wrapper != nullptr && wrapper->IsOctoTrack();
    return strip_.atRest(host != nullptr, octo, octo) && prevPan_.load() == pan_.load() &&
           (transport.isNonRealtime() || meterAtRest()) && bounceAtRest(numSamples);
}

Vorn::DAW::Nodes::DawNode::Skip AudioChannel::skipsSilentBlock(int numSamples, const InputSilence&) noexcept
{
    auto* transport = getTransport();
    if (transport == nullptr || numSamples <= 0)
        return Skip::run;
    // Read before the check below, so a change that arrives during the check differs from
    // restedAt_ and forces a new check on the next block.
    const auto changes = studioChanges();
    // The full check is skipped while the block length and the change count stay the same. Offline
    // renders repeat it for each block.
    if (restedFrames_ != numSamples || restedAt_ != changes || transport->isNonRealtime()) {
        if (!settledOnSilence(numSamples, *transport))
            return Skip::run;
        restedAt_ = changes;
        restedFrames_ = numSamples;
    }
    // As the block would: a clip added since the last one is read from the play head, then
    // the frozen render is heard with fx on and the clips otherwise.
    const bool playing = transport->isPlaying();
    // The plain load comes first so that ordinary blocks do not write to the shared flag. When
    // stopped the flag is dropped without a move, because the "play" message positions both
    // sources anyway.
    if (resyncClips_.load() && resyncClips_.exchange(false) && playing)
        clipSource_.setNextReadPosition(transport->getPositionInFrames());
    if (!playing)
        return Skip::skipWhileStopped;
    // While counting in, processBlock does not read the sources either, so their positions stay
    // put.
    if (transport->isPreRolling())
        return Skip::skip;
    // processBlock also requires the track not to be armed here; a track that reached this point
    // has already passed that test.
    const bool frozen = fx_.load() != 0;
    auto& heard = frozen ? frozenSource_ : clipSource_;
    auto& other = frozen ? clipSource_ : frozenSource_;
    // A clip that sounds in this block makes the source refuse, and the block is then rendered
    // normally, which moves both sources itself.
    if (!heard.skipSilence(numSamples))
        return Skip::run;
    other.setNextReadPosition(other.getNextReadPosition() + numSamples);
    return Skip::skip;
}

// Renders in a fixed order: live input, recording, monitoring, clips, rig, phase, EQ, then fader,
// sends, pan and mute. Recording comes before the monitor switches and the rig, so takes are dry
// and complete even with monitoring off. In bounce mode the live input and everything from the
// fader on are left out, and the bounce buffer receives the signal before them.
void AudioChannel::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) noexcept
{
    const int n = buffer.getNumSamples();
    // Zero matches no block length that skipsSilentBlock tests, so a rendered block always leads
    // to a full check before the next skip.
    restedFrames_ = 0;
    setRenderedSilence(false);
    // Nothing but the strip writes the sends.
    const auto silentAlready = takeSilentOnEntry();
    // A block longer than the scratch buffers or with fewer than six channels cannot be rendered
    // here; it is silenced and nothing moves on.
    if (n > static_cast<int>(demoBuffer_.size()) || buffer.getNumChannels() < 6) {
        clearAll(buffer);
        return;
    }
    auto* host = host_.load();
    auto* transport = getTransport();
    auto* wrapper = host != nullptr ? host->getMasterFxWrapper() : nullptr;
    const bool octo = wrapper != nullptr && wrapper->IsOctoTrack();
    const bool bounce = bounceMode_.load();
    const bool armed = armed_.load() != 0;
    const bool fx = fx_.load() != 0;
    const bool monitor = monitor_.load() != 0;
    const bool playing = transport != nullptr && transport->isPlaying();
    const bool realtime = transport == nullptr || !transport->isNonRealtime();
    const bool metered = realtime && metersWatched(n);

    // The demo song joins the input only in blocks it plays in: otherwise the input passes
    // untouched rather than having silence added to it.
    bool demoWritten = false;
    if (armed && !bounce) {
        const auto demo = host != nullptr ? host->processDemoPlayer(demoBuffer_.data(), n) : ChannelHost::DemoBlock{};
        demoWritten = demo.written;
        if (demo.replacesInput)
            clearAll(buffer);
        if (demoWritten)
            addToPair(buffer, demoBuffer_.data(), n);
        // An armed track is metered on its input at unity gain, before the monitor switches can
        // clear it, so the level shows even when the input is not heard.
        if (metered)
            calculatePeak(buffer, 1.0f);
        // Nothing is sent to the recorder during the count-in, so a take does not contain it.
        if (playing && !transport->isPreRolling() && engine_ != nullptr)
            engine_->processRecording(buffer);
    }
    if (!armed || bounce || !monitor)
        clearAll(buffer);
    if (monitorDuringPlayback_.load() == 0 && playing) {
        if (!transport->isRecording()) {
            clearAll(buffer);
        } else if (transport->isPunchEnabled()) {
            const auto p = transport->getPositionInFrames();
            if (!(transport->getRightLocator() <= p && p <= transport->getLeftLocator()))
                clearAll(buffer);
        }
    }
    // With the monitor off, the clearing above removed the demo song along with the input; it is
    // added back so that it stays audible.
    if (!monitor && !bounce && demoWritten)
        addToPair(buffer, demoBuffer_.data(), n);
    // An offline render contains no live input or demo song, only what the clips add below.
    if (!realtime)
        clearAll(buffer);

    if (n > 0 && transport != nullptr) {
        if (resyncClips_.exchange(false) && playing)
            clipSource_.setNextReadPosition(transport->getPositionInFrames());
        if (playing && !transport->isPreRolling()) {
            clipBuffer_.clear();
            // An armed track always plays its ordinary clips, even with fx on, because its sound
            // goes through the rig live. The read happens before any clearing below, so the
            // sources advance even when a recording mutes the old clips.
            readClipBlock(clipBuffer_, n, !armed && fx);
            if (transport->isRecording() && armed) {
                if (transport->isPunchEnabled()) {
                    const auto p = transport->getPositionInFrames();
                    if (transport->getRightLocator() < p && p < transport->getLeftLocator())
                        clipBuffer_.clear();
                } else {
                    clipBuffer_.clear();
                }
            }
            // A mono track feeds both sides.
            for (int c = 0; c < 2; ++c)
                buffer.addFrom(c, 0, clipBuffer_, std::min(c, numInputs_ - 1), 0, n);
        }

        // The rig is mono: it takes the left channel, clips included, and its result replaces both
        // sides. fxOut_ starts as a copy of the input because the host leaves it untouched without
        // a rig, so the dry signal then passes through.
        if (fx && armed && host != nullptr) {
            std::copy(buffer.getReadPointer(0), buffer.getReadPointer(0) + n, inputCopy_.begin());
            std::copy(inputCopy_.begin(), inputCopy_.begin() + n, fxOut_.begin());
            if (engine_ != nullptr && engine_->rendersForBounce())
                host->processFxOnBounceThread(inputCopy_.data(), fxOut_.data(), n);
            else
                host->processFxInStudioBlock(inputCopy_.data(), fxOut_.data(), n);
            buffer.copyFrom(0, 0, fxOut_.data(), n);
            buffer.copyFrom(1, 0, fxOut_.data(), n);
        }
        if (invertInputPhase_.load() != 0 && armed && !bounce)
            invertPhase(buffer);
        // EQ runs before the silence test, so a block in which the EQ still gives sound is not
        // treated as silent.
        if (octo)
            strip_.applyEq(buffer, n);
        // Most tracks are silent most of the time (nothing armed, nothing under the play
        // head): only what carries over to the next block moves on.
        if (!bounce && ChannelStrip::mainPairSilent(buffer, n)) {
            strip_.passSilence(buffer, n, host != nullptr, octo, silentAlready);
            setRenderedSilence(true);
            // No ramp is needed over silence, so the pan arrives at its target at once and
            // settledOnSilence can find it at rest.
            prevPan_.store(pan_.load());
            if (!armed && metered)
                calculatePeakOfSilence(n);
            writeBounceSilence(buffer);
            return;
        }
        if (!bounce) {
            // The sends are taken after the fader but before the pan, so they do not follow the
            // pan position.
            strip_.applyFader(buffer, n);
            noteSilentChannels(strip_.applySends(buffer, n, host != nullptr, octo, silentAlready));
            const float pan = pan_.load();
            const float previousPan = prevPan_.load();
            // Constant-power pan: the squares of both gains add up to 1. At 0.5 each side gets
            // about 0.707; moving to 1.0 ramps the left to 0 and the right to 1 over the block.
            // The ramp starts from the previous block's pan, which avoids a click.
            buffer.applyGainRamp(0, 0, n, std::sqrt(1.0f - previousPan), std::sqrt(1.0f - pan));
            buffer.applyGainRamp(1, 0, n, std::sqrt(previousPan), std::sqrt(pan));
            prevPan_.store(pan);
            // Clearing last lets the fader and pan go on moving under a mute, and it silences the
            // send pairs along with the main pair.
            if (strip_.silenced())
                clearAll(buffer);
        }
        if (!armed && !bounce && metered)
            calculatePeak(buffer, strip_.appliedGain());
    }
    writeBounceSamples(buffer);
}

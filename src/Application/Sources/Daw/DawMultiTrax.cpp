/*
 * Binds one project at a time to the multitrack engine and joins the rig, the players, the drums
 * and the master effects to its channels. Binding fills one record per audio track plus a last one
 * for the drums, and the setters write through those records into the project's tree. Tempo and
 * loop changes go to the transport first and then to the playlist, where there is one. Audio
 * enters at Process, and the other process methods supply the blocks of the single sources. Ended
 * takes become clips in RunMainThreadTasks, which has to run before a project is let go.
 */
#include "Application/Sources/Daw/DawMultiTrax.h"

#include "Application/Sources/Daw/MasterFx/OctoTrack/OctoWrapper.h"
#include "Application/Sources/Daw/MasterFx/QuattroTrack/QuattroWrapper.h"
#include "Application/Sources/Daw/Nodes/AudioChannel.h"
#include "Application/Sources/Daw/Nodes/ChannelTypes.h"
#include "Application/Sources/Daw/Nodes/StudioChannel.h"
#include "Application/Sources/Engine/DspEngine.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"
#include "Platform/Defaults/UserDefaults.h"

#include <algorithm>
#include <utility>

namespace Ids = Vorn::DAW::ProjectIds;
using Vorn::DAW::Project;

namespace {
constexpr double kStudioSampleRate = 44100.0;
constexpr int kDefaultTracks = 8;
constexpr int kFastBounceBlock = 44096;
constexpr int kBounceBlock = 1024;
} // namespace

// ---------------------------------------------------------------- track records

juce::var DawMultiTrax::DawTrack::GetProperty(const juce::Identifier& name) const
{
    // A record whose track has no channel is bound with uid 0 and a null node, so the null check
    // is what catches it. The empty var returned then reads as false in IsArmed.
    if (nodeUid < 0 || node == nullptr)
        return {};
    return node->getItem().getNode()[name];
}

void DawMultiTrax::DawTrack::SetProperty(const juce::Identifier& name, const juce::var& value)
{
    if (nodeUid < 0 || node == nullptr)
        return;
    // The null undo manager keeps these writes out of any undo history.
    node->getItem().getNode().setProperty(name, value, nullptr);
}

void DawMultiTrax::DawTrack::SetArm(bool armed)
{
    // Arming clears the button on every record first, the drums' included, so this path leaves one
    // track armed. Disarming touches this record alone.
    if (owner != nullptr && armed)
        owner->setOnEveryRecord(Ids::recButton, false);
    SetProperty(Ids::recButton, armed);
}

bool DawMultiTrax::DawTrack::IsArmed() const { return static_cast<bool>(GetProperty(Ids::recButton)); }

int64_t DawMultiTrax::DawTrack::getTotalLength() const
{
    if (nodeUid < 0 || node == nullptr)
        return 0;
    const auto& tree = node->getItem().getNode();
    int64_t end = 0;
    // The length is the latest clip end, not a sum, and does not depend on the order of the
    // children: ends at 800, 1000 and 600 give 1000.
    for (const auto& child : tree)
        end = std::max(end, Vorn::DAW::Utilities::readFrame(child[Ids::playEndSample]));
    return end;
}

// ---------------------------------------------------------------- construction

DawMultiTrax::DawMultiTrax(bool tabletLayout, Platform::UserDefaults& defaults) : defaults_(defaults)
{
    engine_.initEngine();
    engine_.setNodesFactory(&factory_);
    factory_.setEngine(&engine_);
    if (tabletLayout)
        masterFx_ = std::make_unique<OctoTrack::OctoWrapper>(Project::Item{}, defaults);
    else
        masterFx_ = std::make_unique<QuattroTrack::QuattroWrapper>(Project::Item{});
    masterFx_->Initialize();
    tracks_.resize(kDefaultTracks);
    // The limit SetBounceMode hands back to the rig if no audio graph has supplied a block size by
    // then.
    if (defaults.BoolForKey("ultraLowBufferSize"))
        keptBlockSize_ = 128.0f;
}

DawMultiTrax::~DawMultiTrax()
{
    stopRenders();
    engine_.setProject(nullptr);
}

void DawMultiTrax::SetBufferSamples(int frames)
{
    bufferSamples_ = frames;
    engine_.init(kStudioSampleRate, frames, 2, 2);
    // The master effects work in scratch blocks of their own, sized for the largest block.
    if (frames > masterFxBlock_) {
        // The recorded size only grows here and in setRigBlockLimit: after 1024 frames, a change
        // to 256 leaves the scratch blocks as they are.
        masterFx_->SetMaxBufferSize(frames);
        masterFxBlock_ = frames;
    }
}

// ---------------------------------------------------------------- binding a project

bool DawMultiTrax::setCurrentProject(Project* project)
{
    if (project == nullptr) {
        // Ended takes are turned into clips while their nodes still exist. Unbinding does not
        // save, unlike the change to another project below.
        RunMainThreadTasks();
        engine_.setProject(nullptr);
        // The nodes go with the project they belong to; the records and the master
        // effects forget them.
        engine_.rebuildNodes();
        tracks_.assign(kDefaultTracks, DawTrack{});
        drums_ = DawDrumsTrack{};
        masterFx_->SetItem(Project::Item{});
        return true;
    }
    if (auto* previous = engine_.getProject()) {
        if (previous == project)
            return true;
        // Takes that ended become clips before their nodes go.
        RunMainThreadTasks();
        // A failed save leaves the previous project bound with its records intact, so the caller
        // can go on working with it after the false.
        if (previous->save().failed())
            return false;
        engine_.setProject(nullptr);
    }
    engine_.setProject(project);
    updateDspWrappers();

    // One more than the audio tracks: with 8 tracks, records 0 to 7 are audio and 8 is the drums.
    // drums_ keeps a pointer into this vector, so the vector must have its final size before that
    // pointer is taken, and any later resize has to set it again.
    tracks_.assign(static_cast<std::size_t>(tracksCount_ + 1), DawTrack{});
    const auto audioIds = engine_.getNodeIdsByType(Vorn::DAW::Nodes::kAudioChannel);
    const auto bind = [this](DawTrack& record, int uid) {
        record.owner = this;
        record.nodeUid = uid;
        record.node = uid > 0 ? engine_.getNodeByUid(static_cast<unsigned int>(uid)) : nullptr;
    };
    // A project with fewer audio channels than tracks gives the remaining records uid 0, and so no
    // node.
    for (int i = 0; i < tracksCount_; ++i)
        bind(Track(i), i < static_cast<int>(audioIds.size()) ? audioIds[static_cast<std::size_t>(i)] : 0);
    const auto drumsIds = engine_.getNodeIdsByType(Vorn::DAW::Nodes::kDrumsChannel);
    drums_ = DawDrumsTrack{&Track(tracksCount_), tracksCount_, this};
    bind(*drums_.record, drumsIds.empty() ? 0 : drumsIds.front());

    const auto masterIds = engine_.getNodeIdsByType(Vorn::DAW::Nodes::kMasterFxChannel);
    if (!masterIds.empty())
        if (auto* master = engine_.getNodeByUid(static_cast<unsigned int>(masterIds.front())))
            masterFx_->SetItem(master->getItem());

    // The monitoring choices are kept in this object and written again here, since a newly bound
    // project's tree may hold other values.
    setOnEveryRecord(Ids::monitorButton, monitorWhenArmed_);
    setOnEveryRecord(Ids::monitorDuringPlayback, monitorDuringPlayback_);
    return true;
}

void DawMultiTrax::updateDspWrappers()
{
    bool drums = false;
    bool master = false;
    for (auto* node : engine_.getNodes()) {
        auto* channel = dynamic_cast<StudioChannel*>(node);
        if (channel == nullptr)
            continue;
        const int type = channel->channelType();
        // Each audio channel gets this host, but only the first drums and the first master channel
        // do, matching the front ids bound in setCurrentProject. The exchange runs only after its
        // type has matched, so other channels do not use up the flag.
        if (type == Vorn::DAW::Nodes::kAudioChannel ||
            (type == Vorn::DAW::Nodes::kDrumsChannel && !std::exchange(drums, true)) ||
            (type == Vorn::DAW::Nodes::kMasterFxChannel && !std::exchange(master, true)))
            channel->setMultiTrax(this);
    }
}

void DawMultiTrax::setOnEveryRecord(const juce::Identifier& name, bool value)
{
    for (auto& record : tracks_)
        record.SetProperty(name, value);
}

// ---------------------------------------------------------------- tracks and monitoring

int DawMultiTrax::GetArmedTrack() const
{
    // The lowest armed index wins. The drums' record is searched too, so the result can be one
    // past the last audio track.
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i].IsArmed())
            return static_cast<int>(i);
    return -1;
}

void DawMultiTrax::SetMonitorEnabledWhenArmed(bool on)
{
    monitorWhenArmed_ = on;
    setOnEveryRecord(Ids::monitorButton, on);
}

void DawMultiTrax::SetMonitorEnableDuringPlayback(bool on)
{
    monitorDuringPlayback_ = on;
    setOnEveryRecord(Ids::monitorDuringPlayback, on);
}

void DawMultiTrax::SetInputInvertPhaseToMix(bool on)
{
    invertPhaseToMix_ = on;
    setOnEveryRecord(Ids::invertInputPhase, on);
}

// ---------------------------------------------------------------- transport

Project::Item DawMultiTrax::playlist() const
{
    auto* project = engine_.getProject();
    // Invalid both without a project and when the project has no such item, so callers test
    // isValid before writing.
    return project != nullptr ? project->getMainGroup().findItemWithName("Playlist") : Project::Item{};
}

void DawMultiTrax::SetPosition(int frames) { engine_.getTransport()->setPositionInFrames(frames); }

int64_t DawMultiTrax::Position() const { return engine_.getTransport()->getPositionInFrames(); }

void DawMultiTrax::TransportPlay() { engine_.getTransport()->play(); }

void DawMultiTrax::TransportStop() { engine_.getTransport()->stop(); }

void DawMultiTrax::TransportRecordStart() { engine_.getTransport()->enableRecording(true); }

void DawMultiTrax::TransportRecordStop()
{
    engine_.getTransport()->enableRecording(false);
    // Counts the clips present now. A take that becomes a clip later is counted by
    // RunMainThreadTasks.
    updateTotalDuration();
}

bool DawMultiTrax::IsTransportStopped() const { return !engine_.getTransport()->isPlaying(); }

bool DawMultiTrax::IsTransportRecording() const { return engine_.getTransport()->isRecording(); }

void DawMultiTrax::ArmRecordPreroll(int frames) { engine_.getTransport()->armPreRoll(frames); }

bool DawMultiTrax::IsPrerolling() const { return engine_.getTransport()->isPreRolling(); }

int64_t DawMultiTrax::PrerollingFrame() const { return engine_.getTransport()->getPreRollingSample(); }

void DawMultiTrax::SetBpm(float bpm)
{
    // The transport and the master effects take the tempo even when no project is bound; only the
    // stored copy needs a playlist.
    engine_.getTransport()->setTempo(bpm);
    masterFx_->SetBPM(bpm);
    if (auto list = playlist(); list.isValid())
        list.getNode().setProperty(Ids::playlistBpm, bpm, nullptr);
}

void DawMultiTrax::SetLoopActive(bool active)
{
    engine_.getTransport()->setLooping(active);
    if (auto list = playlist(); list.isValid())
        list.getNode().setProperty(Ids::loopActive, active, nullptr);
}

bool DawMultiTrax::IsLoopActive() const { return engine_.getTransport()->isLooping(); }

void DawMultiTrax::SetLoopPoints(int left, int right)
{
    auto* transport = engine_.getTransport();
    transport->setLeftLocator(left);
    transport->setRightLocator(right);
    if (auto list = playlist(); list.isValid()) {
        list.getNode().setProperty(Ids::loopStart, left, nullptr);
        list.getNode().setProperty(Ids::loopEnd, right, nullptr);
    }
}

int DawMultiTrax::GetLoopStart() const { return engine_.getTransport()->getLeftLocator(); }

int DawMultiTrax::GetLoopEnd() const { return engine_.getTransport()->getRightLocator(); }

// ---------------------------------------------------------------- bounce mode and length

void DawMultiTrax::SetBounceMode(bool on, bool fast)
{
    // Relaxed order makes the flag itself atomic but orders no other write, so a thread that sees
    // it set cannot conclude that the block limit below has changed yet.
    bounceModeActive_.store(on, std::memory_order_relaxed);
    // The drum engine renders its song in the bounce thread's blocks while bounce mode is on.
    if (drumsDelegate_ != nullptr)
        drumsDelegate_->OnDrumTrackModeActive(on);
    if (on) {
        if (auto* graph = engine_.getAudioGraph()) {
            // The live block size is noted before the rig's limit is raised: with a graph at 256
            // frames, the rig goes to a bounce block and returns to 256 when bounce mode ends.
            if (graph->getBlockSize() > 0)
                keptBlockSize_ = static_cast<float>(graph->getBlockSize());
            graph->setNonRealtime(true);
        }
        engine_.getTransport()->setNonRealtime(true);
        setRigBlockLimit(fast ? kFastBounceBlock : kBounceBlock);
    } else {
        setRigBlockLimit(static_cast<int>(keptBlockSize_));
    }
}

void DawMultiTrax::setRigBlockLimit(int frames)
{
    if (dspEngine_ == nullptr)
        return;
    // Held to the end of the method, so the master effects' buffers are resized under the same
    // lock as the rig's.
    const DspEngine::ChainLock lock(*dspEngine_);
    dspEngine_->SetMaxBufferSize(frames);
    if (frames > masterFxBlock_) {
        masterFx_->SetMaxBufferSize(frames);
        masterFxBlock_ = frames;
    }
}

int64_t DawMultiTrax::MaxRecordFrames() const
{
    int64_t longest = 0;
    for (const auto& record : tracks_)
        longest = std::max(longest, record.getTotalLength());
    if (drumsDelegate_ != nullptr)
        longest = std::max(longest, drumsDelegate_->OnDrumTrackGetTotalFramesDuration());
    return std::min(longest, Vorn::DAW::Utilities::kLongestProjectFrames);
}

void DawMultiTrax::updateTotalDuration()
{
    auto* project = engine_.getProject();
    if (project == nullptr)
        return;
    auto list = playlist();
    const auto core = project->getMainGroup().findItemWithName("Core");
    const double rate = Vorn::DAW::Utilities::readDouble(core.getNode()[Ids::sampleRate], kStudioSampleRate);
    // Written as a negated comparison so that a rate that is not a number is refused along with
    // zero and negative ones.
    if (!list.isValid() || !(rate > 0.0))
        return;
    // In tenths of a second: 441000 frames at 44100 Hz need 100. A stored length that already
    // covers this is kept, so the project is never shortened here.
    const double needed = 10.0 * static_cast<double>(MaxRecordFrames()) / rate;
    if (Vorn::DAW::Utilities::readDouble(list.getNode()[Ids::projectLength]) >= needed)
        return;
    // Adds six seconds of room, so the 100 above is stored as 160 and a take reaching 15 seconds
    // (150) changes nothing.
    const int tenths = static_cast<int>(needed + 60.0);
    list.getNode().setProperty(Ids::projectLength, tenths, nullptr);
    engine_.getTransport()->setProjectLength(tenths);
}

void DawMultiTrax::MoveProjectsFromOldLocation(const juce::File& oldFolder, const juce::File& documents)
{
    if (!oldFolder.isDirectory())
        return;
    // Only the top level is listed, so a project folder moves as a whole. Entries whose name is
    // taken stay in the old folder and are tried again on the next call.
    for (const auto& entry : oldFolder.findChildFiles(juce::File::findFilesAndDirectories, false)) {
        if (entry.getFileName() == "temprec.wav")
            continue;
        // A move onto an existing name would delete what is there.
        const auto target = documents.getChildFile(entry.getFileName());
        if (target.exists())
            continue;
        documents.createDirectory();
        entry.moveFileTo(target);
    }
}

// ---------------------------------------------------------------- main-thread tasks

void DawMultiTrax::RunMainThreadTasks()
{
    // The project's length changes only when a take became a clip: the tick that runs this
    // ten times a second does not walk the project otherwise.
    bool clipped = false;
    // The call stands on the left of the or, so every audio channel runs its ended takes even
    // after an earlier one has reported a clip.
    for (auto* node : engine_.getNodes())
        if (auto* channel = dynamic_cast<AudioChannel*>(node))
            clipped = channel->runEndedTakes() || clipped;
    if (clipped)
        updateTotalDuration();
}

void DawMultiTrax::wakeMainThread()
{
    if (dspEngine_ != nullptr)
        dspEngine_->WakeMainThread();
}

// ---------------------------------------------------------------- render thread

void DawMultiTrax::Process(float* instrument, float* left, float* right, int frames) noexcept
{
    // Until a project is bound the studio is not in the signal path: the rig plays straight
    // to both outputs, as it does without a bridge.
    if (engine_.getProject() == nullptr) {
        // The rig works in place on left, which leaves the instrument block unchanged. With no rig
        // attached the copy is heard dry.
        std::copy(instrument, instrument + frames, left);
        processFxInStudioBlock(left, left, frames);
        std::copy(left, left + frames, right);
    } else {
        // The mono instrument feeds both engine inputs.
        const float* inputs[2] = {instrument, instrument};
        float* outputs[2] = {left, right};
        engine_.process(inputs, 2, outputs, 2, frames);
    }
}

void DawMultiTrax::processFxInStudioBlock(const float* in, float* out, int frames) noexcept
{
    if (dspEngine_ != nullptr)
        dspEngine_->ProcessRigLocked(in, out, frames);
}

void DawMultiTrax::processFxOnBounceThread(const float* in, float* out, int frames) noexcept
{
    if (dspEngine_ != nullptr)
        dspEngine_->ProcessRigWaitingForLock(in, out, frames);
}

ChannelHost::DemoBlock DawMultiTrax::processDemoPlayer(float* out, int frames) noexcept
{
    auto* player = dspEngine_ != nullptr ? dspEngine_->InputPlayer() : nullptr;
    // The second value tells the caller whether out was filled. When it is false, out still holds
    // whatever was there before.
    if (player == nullptr)
        return {demoPlaying_, false};
    // Only this thread starts the player (as the mix takes its requests), so a player not
    // playing now adds nothing this block and out need not be cleared for it.
    const bool plays = player->IsPlaying();
    if (plays)
        std::fill(out, out + frames, 0.0f);
    // Called even when the player is not playing, because this is where a request to start is
    // taken.
    player->MixAudio(out, nullptr, frames);
    return {demoPlaying_, plays};
}

void DawMultiTrax::processDrums(float* left, float* right, int frames) noexcept
{
    // The cast keeps the low 32 bits of the position, so frame 2147483648 reaches the source as
    // -2147483648.
    if (drumsSource_ != nullptr)
        drumsSource_->Process(left, right, frames, static_cast<int>(static_cast<uint32_t>(Position())));
}

void DawMultiTrax::processDrumsPreview(float* left, float* right, int frames) noexcept
{
    if (postMixerSource_ != nullptr)
        postMixerSource_->Process(left, right, frames, static_cast<int>(static_cast<uint32_t>(Position())));
}

void DawMultiTrax::SetPostMixerSource(DawTrack::DawTrackSource* source)
{
    // The old source stops reporting its starts before it is replaced. The change of source is
    // itself noted below, also when the new one is null.
    if (postMixerSource_ != nullptr)
        postMixerSource_->WatchStarts(nullptr);
    postMixerSource_ = source;
    if (source != nullptr)
        source->WatchStarts(&Vorn::DAW::Nodes::DawNode::noteStudioChange);
    Vorn::DAW::Nodes::DawNode::noteStudioChange();
}

bool DawMultiTrax::drumsPreviewIdle() noexcept { return postMixerSource_ == nullptr || postMixerSource_->IsIdle(); }

void DawMultiTrax::processMasterFx(const float** in, float** out, int frames) noexcept
{
    // The block may not be longer than the largest size given to SetMaxBufferSize.
    masterFx_->DspProcess(in, out, frames);
}

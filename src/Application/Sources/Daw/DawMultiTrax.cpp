#include "Application/Sources/Daw/DawMultiTrax.h"

#include "Application/Sources/Daw/MasterFx/OctoTrack/OctoWrapper.h"
#include "Application/Sources/Daw/MasterFx/QuattroTrack/QuattroWrapper.h"
#include "Application/Sources/Daw/Nodes/ChannelTypes.h"
#include "Application/Sources/Daw/Nodes/StudioChannel.h"
#include "Application/Sources/Engine/DspEngine.h"
#include "DAW/ProjectIds.h"

#include <algorithm>
#include <utility>

namespace Ids = Vorn::DAW::ProjectIds;
using Vorn::DAW::Project;

namespace {
constexpr double kStudioSampleRate = 44100.0;
constexpr int kDefaultTracks = 8;
} // namespace

// ---------------------------------------------------------------- track records

juce::var DawMultiTrax::DawTrack::GetProperty(const juce::Identifier& name) const
{
    if (nodeUid < 0 || node == nullptr)
        return {};
    return node->getItem().getNode()[name];
}

void DawMultiTrax::DawTrack::SetProperty(const juce::Identifier& name, const juce::var& value)
{
    if (nodeUid < 0 || node == nullptr)
        return;
    node->getItem().getNode().setProperty(name, value, nullptr);
}

void DawMultiTrax::DawTrack::SetArm(bool armed)
{
    if (owner != nullptr && armed)
        owner->setOnEveryRecord(Ids::recButton, false);
    SetProperty(Ids::recButton, armed);
}

bool DawMultiTrax::DawTrack::IsArmed() const { return static_cast<bool>(GetProperty(Ids::recButton)); }

// ---------------------------------------------------------------- construction

DawMultiTrax::DawMultiTrax(bool tabletLayout, const Platform::UserDefaults& defaults)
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
}

DawMultiTrax::~DawMultiTrax() { engine_.setProject(nullptr); }

void DawMultiTrax::SetBufferSamples(int frames)
{
    bufferSamples_ = frames;
    engine_.init(kStudioSampleRate, frames, 2, 2);
    // The master effects work in scratch blocks of their own, sized for the largest block.
    masterFx_->SetMaxBufferSize(frames);
}

// ---------------------------------------------------------------- binding a project

bool DawMultiTrax::setCurrentProject(Project* project)
{
    if (project == nullptr) {
        engine_.setProject(nullptr);
        return true;
    }
    if (auto* previous = engine_.getProject()) {
        if (previous == project)
            return true;
        if (previous->save().failed())
            return false;
        engine_.setProject(nullptr);
    }
    engine_.setProject(project);
    updateDspWrappers();

    tracks_.assign(static_cast<std::size_t>(tracksCount_ + 1), DawTrack{});
    const auto audioIds = engine_.getNodeIdsByType(Vorn::DAW::Nodes::kAudioChannel);
    const auto bind = [this](DawTrack& record, int uid) {
        record.owner = this;
        record.nodeUid = uid;
        record.node = uid > 0 ? engine_.getNodeByUid(static_cast<unsigned int>(uid)) : nullptr;
    };
    for (int i = 0; i < tracksCount_; ++i)
        bind(Track(i), i < static_cast<int>(audioIds.size()) ? audioIds[static_cast<std::size_t>(i)] : 0);
    const auto drumsIds = engine_.getNodeIdsByType(Vorn::DAW::Nodes::kDrumsChannel);
    drums_ = DawDrumsTrack{&Track(tracksCount_), tracksCount_, this};
    bind(*drums_.record, drumsIds.empty() ? 0 : drumsIds.front());

    const auto masterIds = engine_.getNodeIdsByType(Vorn::DAW::Nodes::kMasterFxChannel);
    if (!masterIds.empty())
        if (auto* master = engine_.getNodeByUid(static_cast<unsigned int>(masterIds.front())))
            masterFx_->SetItem(master->getItem());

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
    return project != nullptr ? project->getMainGroup().findItemWithName("Playlist") : Project::Item{};
}

void DawMultiTrax::SetPosition(int frames) { engine_.getTransport()->setPositionInFrames(frames); }

int64_t DawMultiTrax::Position() const { return engine_.getTransport()->getPositionInFrames(); }

void DawMultiTrax::TransportPlay() { engine_.getTransport()->play(); }

void DawMultiTrax::TransportStop() { engine_.getTransport()->stop(); }

void DawMultiTrax::TransportRecordStart() { engine_.getTransport()->enableRecording(true); }

void DawMultiTrax::TransportRecordStop() { engine_.getTransport()->enableRecording(false); }

bool DawMultiTrax::IsTransportStopped() const { return !engine_.getTransport()->isPlaying(); }

bool DawMultiTrax::IsTransportRecording() const { return engine_.getTransport()->isRecording(); }

void DawMultiTrax::ArmRecordPreroll(int frames) { engine_.getTransport()->armPreRoll(frames); }

bool DawMultiTrax::IsPrerolling() const { return engine_.getTransport()->isPreRolling(); }

int64_t DawMultiTrax::PrerollingFrame() const { return engine_.getTransport()->getPreRollingSample(); }

void DawMultiTrax::SetBpm(float bpm)
{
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

void DawMultiTrax::SetMasterParam(int /*effect*/, int parameter, float value)
{
    masterFx_->SetParameter(parameter, value);
}

// ---------------------------------------------------------------- render thread

void DawMultiTrax::Process(float* instrument, float* left, float* right, int frames)
{
    // Until a project is bound the studio is not in the signal path: the rig plays straight
    // to both outputs, as it does without a bridge.
    if (engine_.getProject() == nullptr) {
        std::copy(instrument, instrument + frames, left);
        processFx(left, left, frames);
        std::copy(left, left + frames, right);
        return;
    }
    const float* inputs[2] = {instrument, instrument};
    float* outputs[2] = {left, right};
    engine_.process(inputs, 2, outputs, 2, frames);
}

void DawMultiTrax::processFx(const float* in, float* out, int frames)
{
    // The render thread's caller (DspEngine::OnSamples) already holds the chain lock.
    if (dspEngine_ != nullptr)
        dspEngine_->ProcessRigLocked(in, out, frames);
}

bool DawMultiTrax::processDemoPlayer(float* left, float* right, int frames)
{
    if (dspEngine_ != nullptr)
        if (auto* player = dspEngine_->InputPlayer())
            player->MixAudio(left, right, frames);
    return demoPlaying_;
}

void DawMultiTrax::processDrums(float* left, float* right, int frames)
{
    if (drumsSource_ != nullptr)
        drumsSource_->Process(left, right, frames, static_cast<int>(static_cast<uint32_t>(Position())));
}

void DawMultiTrax::processDrumsPreview(float* left, float* right, int frames)
{
    if (postMixerSource_ != nullptr)
        postMixerSource_->Process(left, right, frames, static_cast<int>(static_cast<uint32_t>(Position())));
}

void DawMultiTrax::processMasterFx(const float** in, float** out, int frames)
{
    masterFx_->DspProcess(in, out, frames);
}

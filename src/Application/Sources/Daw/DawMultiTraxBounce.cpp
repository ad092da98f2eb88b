// The studio bridge's offline renders: the mixdowns, the single-track render, the freeze of
// one track and the freeze run, on the engine's bounce thread.
//
// Nothing here deletes an existing output file first: the bounce writes beside it and puts
// the new file in place only when the render is complete, so a failed or aborted render
// leaves the old mixdown or frozen render whole.

#include "Application/Sources/Daw/BounceRelay.h"
#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Daw/MultiTrackBouncer.h"
#include "DAW/Nodes/NodesFactory.h"
#include "DAW/ProjectIds.h"
#include "DAW/Transport.h"
#include "DAW/Utilities/PropertyValues.h"

#include <algorithm>
#include <limits>

namespace Ids = Vorn::DAW::ProjectIds;

namespace {
constexpr int kBounceBits = 16;
// The bounce thread adds five seconds of tail to the end in a 32-bit frame count.
constexpr int64_t kLastEndFrame = std::numeric_limits<int>::max() - 220500;

int spanFrame(int64_t frame) { return static_cast<int>(std::clamp<int64_t>(frame, 0, kLastEndFrame)); }

// The render reports no end for the span 0 to 0: it is done at once, without a file.
bool emptySpan(int64_t start, int64_t end) { return spanFrame(start) == 0 && spanFrame(end) == 0; }
} // namespace

BounceRelay& DawMultiTrax::relay()
{
    if (relay_ == nullptr)
        relay_ = std::make_shared<BounceRelay>(*this);
    return *relay_;
}

// ---------------------------------------------------------------- rendering

void DawMultiTrax::prepareRender(Vorn::DAW::ThreadedBouncerListener* listener, int64_t start, int64_t end, bool fast)
{
    auto* bouncer = engine_.getBouncer();
    bouncer->setListener(listener);
    engine_.setBouncerPoints(spanFrame(start), spanFrame(end));
    bouncer->setFastMode(fast);
}

bool DawMultiTrax::startCapture(unsigned int uid, const juce::File& file, bool nothingToRender)
{
    engine_.addNodeToBounceProcess(uid, file, kBounceBits, ".wav");
    engine_.bounceNodes();
    if (nothingToRender || engine_.getBouncer()->isBouncing())
        return true;
    // The file could not be opened; the listener has heard the error already.
    SetBounceMode(false, false);
    ReturnToRealtime();
    return false;
}

void DawMultiTrax::ReturnToRealtime()
{
    if (auto* graph = engine_.getAudioGraph())
        graph->setNonRealtime(false);
    engine_.getTransport()->setNonRealtime(false);
}

void DawMultiTrax::stopRenders()
{
    auto* bouncer = engine_.getBouncer();
    if (bouncer == nullptr || !bouncer->isBouncing())
        return;
    bouncer->abort();
    // The bounce thread tells its listener and ends; it needs nothing of this thread for that.
    for (int waited = 0; bouncer->isBouncing() && waited < 2000; ++waited)
        juce::Thread::sleep(1);
}

// ---------------------------------------------------------------- mixdowns

bool DawMultiTrax::startMixdown(const char* path, int64_t end)
{
    SetBounceMode(true, false);
    const auto outputs = engine_.getNodeIdsByType(Vorn::DAW::Nodes::kAudioOutput);
    if (path == nullptr || !juce::File::isAbsolutePath(path) || outputs.empty()) {
        SetBounceMode(false, false);
        ReturnToRealtime();
        return false;
    }
    prepareRender(&relay(), 0, end, false);
    return startCapture(static_cast<unsigned int>(outputs.front()), juce::File(path), emptySpan(0, end));
}

bool DawMultiTrax::BounceTracksTo(const char* path, bool withDrumSong)
{
    int64_t end = 0;
    for (const auto& record : tracks_)
        end = std::max(end, record.getTotalLength());
    if (withDrumSong && drumsDelegate_ != nullptr)
        end = std::max(end, drumsDelegate_->OnDrumTrackGetTotalFramesDuration());
    relay().SetDrumsMuteToRestore(std::nullopt);
    // However long a song says it is, a mixdown ends and fits its file.
    return startMixdown(path, std::min(end, Vorn::DAW::Utilities::kLongestProjectFrames));
}

bool DawMultiTrax::BounceTracksNoMasterCompAndEqTo(const char* path)
{
    int64_t end = 0;
    for (int t = 0; t < std::min(tracksCount_, RecordsCount()); ++t)
        end = std::max(end, Track(t).getTotalLength());
    auto* drums = drums_.record;
    relay().SetDrumsMuteToRestore(drums != nullptr ? std::optional(drums->GetProperty(Ids::muteButton)) : std::nullopt);
    if (drums != nullptr)
        drums->SetProperty(Ids::muteButton, true);
    if (startMixdown(path, end))
        return true;
    if (const auto mute = relay().TakeDrumsMute(); drums != nullptr && mute)
        drums->SetProperty(Ids::muteButton, *mute);
    return false;
}

bool DawMultiTrax::BounceTo(const char* path, int track)
{
    if (track < 0 || track >= RecordsCount() || Track(track).node == nullptr || path == nullptr ||
        !juce::File::isAbsolutePath(path))
        return false;
    const auto& record = Track(track);
    SetBounceMode(true, true);
    const int64_t end = record.getTotalLength();
    relay().SetDrumsMuteToRestore(std::nullopt);
    prepareRender(&relay(), 0, end, true);
    return startCapture(record.node->getUid(), juce::File(path), emptySpan(0, end));
}

void DawMultiTrax::BounceTracksAbort()
{
    if (auto* bouncer = engine_.getBouncer(); bouncer != nullptr && bouncer->isBouncing())
        bouncer->abort();
    ReturnToRealtime();
}

// ---------------------------------------------------------------- freezing

juce::File DawMultiTrax::FreezeFile(int track) const
{
    auto* project = engine_.getProject();
    if (project == nullptr || track < 0 || track >= static_cast<int>(tracks_.size()))
        return {};
    const auto& record = tracks_[static_cast<std::size_t>(track)];
    return project->getAudioDir().getChildFile("Track" + juce::String(record.nodeUid) + "Freeze.wav");
}

void DawMultiTrax::FreezeEditedTracks()
{
    if (sequencer_ == nullptr)
        sequencer_ = std::make_shared<MultiTrackBouncer>(*this);
    sequencer_->FreezeEditedTracks();
}

bool DawMultiTrax::IsFreezeRunning() const { return sequencer_ != nullptr && sequencer_->IsRunning(); }

bool DawMultiTrax::StartFreeze(int track)
{
    auto* project = engine_.getProject();
    if (project == nullptr || track < 0 || track >= RecordsCount() || Track(track).node == nullptr)
        return false;
    auto& record = Track(track);
    int64_t start = engine_.getTransport()->getProjectLengthInSamples();
    int64_t end = 0;
    for (const auto& child : record.node->getItem().getNode())
        if (child.hasType(Ids::AUDIOCLIP)) {
            start = std::min(start, Vorn::DAW::Utilities::readFrame(child[Ids::playStartSample]));
            end = std::max(end, Vorn::DAW::Utilities::readFrame(child[Ids::playEndSample]));
        }
    if (end == 0)
        return false;
    record.freezeStart = start;
    // Inside a freeze run the sequencer hears the render; alone, the bridge's delegate.
    Vorn::DAW::ThreadedBouncerListener* listener = &relay();
    if (IsFreezeRunning())
        listener = sequencer_.get();
    relay().SetDrumsMuteToRestore(std::nullopt);
    prepareRender(listener, start, end, true);
    record.node->setBounceModeActive(true);
    SetBounceMode(true, true);
    if (!startCapture(record.node->getUid(), FreezeFile(track), false))
        record.node->setBounceModeActive(false);
    return true;
}

void DawMultiTrax::AbandonFreeze(int track)
{
    if (track >= 0 && track < RecordsCount())
        if (auto* node = Track(track).node) {
            node->setBounceModeActive(false);
            node->freezeClips();
        }
    SetBounceMode(false, false);
}

void DawMultiTrax::FinishFreeze(int track)
{
    auto* project = engine_.getProject();
    if (project == nullptr || track < 0 || track >= RecordsCount() || Track(track).node == nullptr)
        return;
    auto& record = Track(track);
    auto& item = record.node->getItem();
    project->newTransaction("Freeze");
    bool hasClips = false;
    for (int i = item.getNumChildren() - 1; i >= 0; --i) {
        const auto child = item.getNode().getChild(i);
        if (child.hasType(Ids::AUDIOFREEZECLIP))
            item.getChild(i).removeItemFromProject(true);
        else if (child.hasType(Ids::AUDIOCLIP))
            hasClips = true;
    }
    if (const auto file = FreezeFile(track); file.existsAsFile()) {
        if (hasClips) {
            auto frozen = project->createNewItem(Ids::AUDIOFREEZECLIP, "AudioFreezeClip");
            if (project->initAudioClipItem(frozen, file, record.freezeStart))
                item.addChild(frozen, 0, true);
        }
        record.node->freezeClips();
    }
    item.getNode().setProperty(Ids::edited, false, nullptr);
    record.node->setBounceModeActive(false);
    SetBounceMode(false, false);
}

void DawMultiTrax::Unfreeze(int track)
{
    if (track >= 0 && track < RecordsCount())
        if (auto* node = Track(track).node)
            node->unFreezeClips();
}

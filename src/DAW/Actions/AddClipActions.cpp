/*
 * Puts a clip at the front of a track and takes it out again through removeClipWithId. The link
 * between perform and undo is the clip id, not a kept position, so the clip is still found after
 * others were added or moved.
 */
#include "DAW/Actions/AddClipActions.h"

#include "DAW/Actions/TreeEdits.h"
#include "DAW/ProjectIds.h"

namespace Vorn::DAW::Actions {

bool removeClipWithId(const Project::Item& track, int clipId)
{
    auto* project = track.getProject();
    if (project == nullptr)
        return false;
    auto clip = project->getClipItemForTrack(track, clipId);
    if (!clip.isValid())
        return false;
    clip.removeItemFromProject(false);
    return true;
}

AddClipActionFromFile::AddClipActionFromFile(const juce::File& audioFile, const Project::Item& track,
                                             std::int64_t startSample, double recordedTempo)
    : track_(track), audioFile_(audioFile), startSample_(startSample), recordedTempo_(recordedTempo)
{
    // The id is drawn once here, not in perform, so a redo builds a new clip item under the same
    // id and undo can find it.
    if (auto* project = track_.getProject())
        clipId_ = project->getNextClipUID();
}

bool AddClipActionFromFile::perform()
{
    auto* project = track_.getProject();
    if (project == nullptr || !track_.isValid())
        return false;
    auto clip = project->createNewItem(ProjectIds::AUDIOCLIP, "AudioClip");
    project->initAudioClipItem(clip, audioFile_, startSample_);
    // Tempo and id are set before the insertion, so whoever watches the track meets a complete
    // clip.
    setWithoutUndo(clip, ProjectIds::recordedBpm, recordedTempo_);
    setWithoutUndo(clip, ProjectIds::clipId, clipId_);
    track_.addChild(clip, 0, false);
    return true;
}

bool AddClipActionFromFile::undo()
{
    // Reports success even when the clip is already gone.
    removeClipWithId(track_, clipId_);
    return true;
}

AddClipAction::AddClipAction(const Project::Item& clip, const Project::Item& track, int clipId)
    : clip_(clip), track_(track), clipId_(clipId)
{
}

bool AddClipAction::perform()
{
    if (!clip_.isValid() || !track_.isValid())
        return false;
    // Unlike the file action, this one puts the same held item back on redo.
    setWithoutUndo(clip_, ProjectIds::clipId, clipId_);
    track_.addChild(clip_, 0, true);
    setUndoable(track_, ProjectIds::edited, true);
    return true;
}

bool AddClipAction::undo()
{
    removeClipWithId(track_, clipId_);
    return true;
}

} // namespace Vorn::DAW::Actions

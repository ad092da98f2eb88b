#include "DAW/Actions/PunchClipActions.h"

#include "DAW/Actions/AddClipActions.h"
#include "DAW/Actions/ClipSpan.h"
#include "DAW/Actions/CutClipAction.h"
#include "DAW/Actions/DeleteClipAction.h"
#include "DAW/Actions/TreeEdits.h"

#include <vector>

namespace Vorn::DAW::Actions {
namespace {

// Clears the span [start, end] on the track for the clip about to be laid there. Each pass
// walks its own copy of the track's clips, taken when it starts: the cuts insert pieces at
// index 0, the third pass must see the piece the second made, and the last deletes the
// inner pieces the cuts left.
void clearSpan(Project::Item& track, const Project::Item& except, const ClipSpan& span, bool withMidiClips)
{
    const auto clipsNow = [&] {
        std::vector<Project::Item> clips;
        for (int i = 0; i < track.getNumChildren(); ++i) {
            auto child = track.getChild(i);
            const auto& node = child.getNode();
            const bool isClip =
                node.hasType(ProjectIds::AUDIOCLIP) || (withMidiClips && node.hasType(ProjectIds::MIDICLIP));
            if (isClip && !(child == except))
                clips.push_back(child);
        }
        return clips;
    };
    const auto inside = [&](const ClipSpan& clip) { return span.start <= clip.start && clip.end <= span.end; };

    for (int pass = 0; pass < 4; ++pass) {
        const auto clips = clipsNow();
        for (auto it = clips.rbegin(); it != clips.rend(); ++it) {
            const auto clip = ClipSpan::of(*it);
            switch (pass) {
            case 0:
            case 3:
                if (inside(clip))
                    DeleteClipAction(*it).perform();
                break;
            case 1:
                if (clip.start < span.start && span.start < clip.end)
                    CutClipAction(*it, span.start).perform();
                break;
            case 2:
                if (clip.start < span.end && span.end < clip.end)
                    CutClipAction(*it, span.end).perform();
                break;
            }
        }
    }
}

void addWithNewId(const Project::Item& clip, Project::Item& track)
{
    if (auto* project = track.getProject())
        AddClipAction(clip, track, project->getNextClipUID()).perform();
}

} // namespace

PunchClipActionFromFile::PunchClipActionFromFile(const juce::File& audioFile, const Project::Item& track,
                                                 std::int64_t startSample, double recordedTempo)
    : track_(track), audioFile_(audioFile), startSample_(startSample), recordedTempo_(recordedTempo)
{
}

bool PunchClipActionFromFile::perform()
{
    auto* project = track_.getProject();
    if (project == nullptr || !track_.isValid())
        return false;
    auto clip = project->createNewItem(ProjectIds::AUDIOCLIP, "AudioClip");
    project->initAudioClipItem(clip, audioFile_, startSample_);
    setWithoutUndo(clip, ProjectIds::recordedBpm, recordedTempo_);
    clearSpan(track_, clip, ClipSpan::of(clip), false);
    addWithNewId(clip, track_);
    return true;
}

bool PunchClipAction::perform()
{
    if (!clip_.isValid() || !track_.isValid())
        return false;
    clearSpan(track_, clip_, ClipSpan::of(clip_), true);
    addWithNewId(clip_, track_);
    return true;
}

} // namespace Vorn::DAW::Actions

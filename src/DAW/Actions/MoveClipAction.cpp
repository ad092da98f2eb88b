/*
 * Works out the clip's new span from its length, detaches the clip or copies it, writes the new
 * positions into it and hands it to the target track by one of three routes. The positions come
 * before the hand-over because punching reads the span to clear from the clip itself.
 */
#include "DAW/Actions/MoveClipAction.h"

#include "DAW/Actions/AddClipActions.h"
#include "DAW/Actions/ClipSpan.h"
#include "DAW/Actions/PunchClipActions.h"
#include "DAW/Actions/TreeEdits.h"
#include "DAW/MIDI/MidiSequenceHelpers.h"
#include "DAW/MIDI/RefMidiMessageSequence.h"

#include <cmath>

namespace Vorn::DAW::Actions {

void MoveClipAction::perform()
{
    auto* project = target_.getProject();
    auto source = clip_.getParent();
    if (project == nullptr || !clip_.isValid() || !target_.isValid() || !source.isValid())
        return;
    const bool beats = isBeatClip(clip_);
    const auto span = ClipSpan::of(clip_);
    // Keeps the length: a span of 1000 to 5000 moved to 8000 ends at 5000 - 1000 + 8000 = 12000.
    const double newEnd = span.end - span.start + newStart_;

    Project::Item moved = clip_;
    if (copy_) {
        moved = clip_.createCopy();
    } else {
        setUndoable(source, ProjectIds::edited, true);
        clip_.removeItemFromProject(true);
    }

    if (beats) {
        setUndoable(moved, ProjectIds::playStartBeat, newStart_);
        setUndoable(moved, ProjectIds::playEndBeat, newEnd);
    } else {
        setUndoable(moved, ProjectIds::playStartSample, static_cast<juce::int64>(newStart_));
        setUndoable(moved, ProjectIds::playEndSample, static_cast<juce::int64>(newEnd));
    }

    // Tested before punch_, so a copy is laid on the track without clearing what lies under it.
    if (copy_) {
        if (beats) {
            // The property refers to a sequence object, so the copy gets one of its own, left
            // empty if the original has none.
            MIDI::RefMidiMessageSequence::Ptr events = new MIDI::RefMidiMessageSequence();
            if (auto* original = MIDI::RefMidiMessageSequence::from(clip_.getNode()[ProjectIds::midiSequence]))
                MIDI::copyMidiSequence(&original->sequence, &events->sequence);
            setWithoutUndo(moved, ProjectIds::midiSequence, juce::var(events.get()));
        }
        setUndoable(moved, ProjectIds::clipId, project->getNextClipUID());
        target_.addChild(moved, 0, true);
    } else if (punch_) {
        PunchClipAction(moved, target_).perform();
    } else {
        AddClipAction(moved, target_, project->getNextClipUID()).perform();
    }
    setUndoable(target_, ProjectIds::edited, true);
}

} // namespace Vorn::DAW::Actions

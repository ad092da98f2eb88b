/*
 * Splits a clip in two at a position: the original becomes the left part and a copy, given a fresh
 * id, becomes the right. perform chooses between beats and samples by the clip's type, adjusts
 * both parts and only then inserts the right one at the front of the track.
 */
#include "DAW/Actions/CutClipAction.h"

#include "DAW/Actions/ClipSpan.h"
#include "DAW/Actions/TreeEdits.h"
#include "DAW/MIDI/MidiSequenceHelpers.h"
#include "DAW/MIDI/RefMidiMessageSequence.h"

#include <cmath>

namespace Vorn::DAW::Actions {
namespace {

// A fade-in cut short ends a second before the cut.
constexpr std::int64_t kShortenedFadeMargin = 44100;

} // namespace

CutClipAction::CutClipAction(const Project::Item& clip, double position)
    : clip_(clip), position_(position), beats_(isBeatClip(clip))
{
    if (auto* project = clip_.getProject())
        newClipId_ = project->getNextClipUID();
}

void CutClipAction::perform()
{
    auto track = clip_.getParent();
    if (!clip_.isValid() || !track.isValid() || clip_.getProject() == nullptr)
        return;
    // Copied before the original is shortened, so the right part keeps the original end.
    auto right = clip_.createCopy();
    if (beats_)
        cutBeats(right);
    else
        cutAudio(right);
    // The flag is flipped, not set, so its value changes with each cut and watchers are notified.
    setWithoutUndo(clip_, ProjectIds::updateAction, !Utilities::readBool(clip_.getNode()[ProjectIds::updateAction]));
    setWithoutUndo(right, ProjectIds::clipId, newClipId_);
    track.addChild(right, 0, true);
}

void CutClipAction::cutAudio(Project::Item& right)
{
    const auto& node = clip_.getNode();
    const auto position = static_cast<std::int64_t>(position_);
    const std::int64_t ps = Utilities::readInt64(node[ProjectIds::playStartSample]);
    const std::int64_t ws = Utilities::readInt64(node[ProjectIds::waveStartSample]);
    const std::int64_t fo = Utilities::readInt64(node[ProjectIds::fadeOutSample]);
    const std::int64_t fi = Utilities::readInt64(node[ProjectIds::fadeInSample]);
    // The distance from clip start to cut. With play start 1000, wave start 200 and a cut at 1600
    // it is 600, so the left wave ends and the right one starts at 800.
    const std::int64_t d = position - ps;

    setWithoutUndo(right, ProjectIds::waveStartSample, juce::int64{ws + d});
    setWithoutUndo(right, ProjectIds::fadeInSample, juce::int64{0});
    setWithoutUndo(right, ProjectIds::playStartSample, juce::int64{position});
    // Fade points count from the clip's start: 900 becomes 300 after a cut at 600, and one before
    // the cut becomes 0.
    setWithoutUndo(right, ProjectIds::fadeOutSample, juce::int64{fo >= d ? fo - d : 0});

    setUndoable(clip_, ProjectIds::playEndSample, juce::int64{position});
    setUndoable(clip_, ProjectIds::waveEndSample, juce::int64{ws + d});
    // A fade-in of 100000 cut at 60000 shrinks to 15900; cut at 30000 it becomes 0.
    if (fi > d)
        setUndoable(clip_, ProjectIds::fadeInSample,
                    juce::int64{d - kShortenedFadeMargin > 0 ? d - kShortenedFadeMargin : 0});
    // The left part's fade-out point moves to its new end, leaving no fade there.
    setUndoable(clip_, ProjectIds::fadeOutSample, juce::int64{d});
}

void CutClipAction::cutBeats(Project::Item& right)
{
    const double startBeat = Utilities::readDouble(clip_.getNode()[ProjectIds::playStartBeat]);
    const juce::var held = clip_.getNode()[ProjectIds::midiSequence];
    MIDI::RefMidiMessageSequence::Ptr rightEvents = new MIDI::RefMidiMessageSequence();
    // Event times count from the clip's start: a cut at beat 12 in a clip starting at 8 splits at
    // 4.
    if (auto* events = MIDI::RefMidiMessageSequence::from(held))
        MIDI::splitMidiSequence(&events->sequence, &rightEvents->sequence, position_ - startBeat);
    // Set again, so that whoever plays the sequence hears it was cut.
    setWithoutUndo(clip_, ProjectIds::midiSequence, juce::var());
    setWithoutUndo(clip_, ProjectIds::midiSequence, held);
    setWithoutUndo(right, ProjectIds::midiSequence, juce::var(rightEvents.get()));
    setWithoutUndo(right, ProjectIds::playStartBeat, position_);
    setUndoable(clip_, ProjectIds::playEndBeat, position_);
}

} // namespace Vorn::DAW::Actions

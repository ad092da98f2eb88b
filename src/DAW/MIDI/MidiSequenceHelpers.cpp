/*
 * Copies JUCE MIDI sequences and cuts one in two at a given time. A split duplicates the whole
 * source first, then trims the two copies by opposite tests on the event time.
 */
#include "DAW/MIDI/MidiSequenceHelpers.h"

namespace Vorn::DAW::MIDI {
namespace {

template <typename Remove>
void removeEventsWhere(juce::MidiMessageSequence& sequence, Remove&& remove)
{
    // Runs from the end because a deletion shifts the later indices; false leaves the matching
    // note-off to be judged by its own time.
    for (int i = sequence.getNumEvents(); --i >= 0;)
        if (remove(sequence.getEventTime(i)))
            sequence.deleteEvent(i, false);
    // A note that spans the cut loses its partner, so the links are rebuilt.
    sequence.updateMatchedPairs();
}

} // namespace

void copyMidiSequence(const juce::MidiMessageSequence* source, juce::MidiMessageSequence* destination)
{
    if (source == nullptr || destination == nullptr || source == destination)
        return;
    destination->clear();
    destination->addSequence(*source, 0.0);
    destination->updateMatchedPairs();
}

void splitMidiSequence(juce::MidiMessageSequence* source, juce::MidiMessageSequence* destination, double time)
{
    if (source == nullptr || destination == nullptr || source == destination)
        return;
    copyMidiSequence(source, destination);
    removeEventsWhere(*source, [time](double at) { return at > time; });
    removeEventsWhere(*destination, [time](double at) { return at <= time; });
}

} // namespace Vorn::DAW::MIDI

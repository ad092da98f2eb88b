// Splitting and copying the MIDI sequences of beat clips.

#include "DAW/MIDI/MidiSequenceHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Vorn::DAW::MIDI::copyMidiSequence;
using Vorn::DAW::MIDI::splitMidiSequence;

std::vector<double> TimesOf(const juce::MidiMessageSequence& sequence)
{
    std::vector<double> times;
    for (int i = 0; i < sequence.getNumEvents(); ++i)
        times.push_back(sequence.getEventTime(i));
    return times;
}

// Controller events have no partner, so note pairing plays no part in the time checks.
juce::MidiMessageSequence EventsAt(std::initializer_list<double> times)
{
    juce::MidiMessageSequence sequence;
    for (const double t : times)
        sequence.addEvent(juce::MidiMessage::controllerEvent(1, 7, 64), t);
    return sequence;
}

TEST(MidiSequenceHelpers, SplittingKeepsUpToTheTimeAndHandsOnTheRest)
{
    auto source = EventsAt({1, 2, 3, 4});
    auto destination = EventsAt({9});
    // The event at exactly 2.0 stays in the source. The 9 already in the destination is dropped,
    // not merged.
    splitMidiSequence(&source, &destination, 2.0);
    EXPECT_EQ(TimesOf(source), (std::vector<double>{1, 2}));
    EXPECT_EQ(TimesOf(destination), (std::vector<double>{3, 4}));

    // A note held across the split keeps its note-off matched on the side that has both.
    juce::MidiMessageSequence notes;
    notes.addEvent(juce::MidiMessage::noteOn(1, 60, 0.5f), 1.0);
    notes.addEvent(juce::MidiMessage::noteOff(1, 60), 1.5);
    notes.addEvent(juce::MidiMessage::noteOn(1, 62, 0.5f), 3.0);
    notes.addEvent(juce::MidiMessage::noteOff(1, 62), 4.0);
    // Adding events does not link them; this pairs each note-on with its note-off before the
    // split.
    notes.updateMatchedPairs();
    juce::MidiMessageSequence after;
    // Note 60 ends at 1.5 and note 62 starts at 3.0, so each side receives one complete pair,
    // found at indices 0 and 1.
    splitMidiSequence(&notes, &after, 2.0);
    ASSERT_EQ(after.getNumEvents(), 2);
    EXPECT_EQ(after.getIndexOfMatchingKeyUp(0), 1);
    EXPECT_EQ(notes.getIndexOfMatchingKeyUp(0), 1);

    // Copying replaces what the destination held; null does nothing.
    auto copy = EventsAt({7, 8});
    copyMidiSequence(&source, &copy);
    EXPECT_EQ(TimesOf(copy), (std::vector<double>{1, 2}));
    copyMidiSequence(nullptr, &copy);
    // A split at 1.0 would move the event at 2 out of the copy. With no destination to take it,
    // the source must stay whole.
    splitMidiSequence(&copy, nullptr, 1.0);
    EXPECT_EQ(TimesOf(copy), (std::vector<double>{1, 2}));
}

} // namespace

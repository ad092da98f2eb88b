#pragma once
// Copying and splitting the MIDI sequences of beat clips. Null on either side does nothing.

#include <juce_audio_basics/juce_audio_basics.h>

namespace Vorn::DAW::MIDI {

// The destination becomes a copy of the source, with note-ons and note-offs matched.
void copyMidiSequence(const juce::MidiMessageSequence* source, juce::MidiMessageSequence* destination);
// The source keeps its events up to and including the time; the destination gets those
// after it.
void splitMidiSequence(juce::MidiMessageSequence* source, juce::MidiMessageSequence* destination, double time);

} // namespace Vorn::DAW::MIDI

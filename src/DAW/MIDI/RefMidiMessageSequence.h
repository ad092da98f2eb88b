#pragma once
// A beat clip's MIDI sequence, shared by reference from the clip item's midiSequence
// property (held in memory only), with the id of the clip that holds it.

#include <juce_audio_basics/juce_audio_basics.h>

namespace Vorn::DAW::MIDI {

class RefMidiMessageSequence : public juce::ReferenceCountedObject {
public:
    using Ptr = juce::ReferenceCountedObjectPtr<RefMidiMessageSequence>;

    juce::MidiMessageSequence sequence;
    int clipId = 0;

    // The sequence a clip item's property holds, or null.
    static RefMidiMessageSequence* from(const juce::var& value)
    {
        return dynamic_cast<RefMidiMessageSequence*>(value.getObject());
    }
};

} // namespace Vorn::DAW::MIDI

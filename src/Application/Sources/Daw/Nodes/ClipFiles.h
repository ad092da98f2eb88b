#pragma once
// The names a track may give its files. A take is named after the track's channel name made
// a legal plain file name; a clip's audioFile must be a plain name inside the project's
// audio folder. Neither may reach outside the project.

#include <juce_core/juce_core.h>

namespace ClipFiles {

// The channel name as a plain file name without extension; "Audio" when nothing is left.
juce::String takeBaseName(const juce::String& channelName);
// The file of that name in the audio folder; an empty File for a name that is empty, has a
// folder part, or is "." or "..".
juce::File audioFileIn(const juce::File& audioFolder, const juce::String& name);

} // namespace ClipFiles

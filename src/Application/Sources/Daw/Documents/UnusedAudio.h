#pragma once
// Audio in a project's "Audio" folder that no clip names (a take recorded before a crash left
// the project unsaved, an import that was undone) is set aside, never deleted: each such
// WAV moves with its overview into "Audio/Unused", under a name free there for both.

#include <juce_core/juce_core.h>

#include <set>

namespace UnusedAudio {

// `used` holds the clip file names, compared exactly. Failed moves leave the file in place.
void setAside(const juce::File& audioFolder, const std::set<juce::String>& used);

} // namespace UnusedAudio

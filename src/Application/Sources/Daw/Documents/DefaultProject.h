#pragma once
// The shape of a studio project: the project a new document starts with (the playlist, the
// graph's fixed channels, the master effects, the drums when the edition has a drum
// machine, eight audio tracks with track 0 armed), and the repairs every opening makes so
// that older projects have eight audio tracks and their MIDI wired.

#include "DAW/Project.h"

#include <memory>

namespace DefaultProject {

inline constexpr const char* kProjectFileExtension = ".daw";
inline constexpr int kAudioTracks = 8;

// The project file of a document folder: the name made a legal file name, with ".daw".
juce::File projectFileIn(const juce::File& folder, const juce::String& documentName);

// A new project on `file` (whose folder exists) with the default content and an "Audio"
// folder beside it (an existing one is reused), saved. Null when it cannot be saved.
std::unique_ptr<Vorn::DAW::Project> create(const juce::File& file, const juce::String& title, bool withDrums);

// A PROCESSOR item named "Channel" with the mixer defaults, added to "Core" at `index`.
Vorn::DAW::Project::Item createChannelItem(Vorn::DAW::Project& project, int id, int channelType, int index);

// The filterId of the first channel of that type in "Core"; 0 when none.
int getNodeIdOfType(Vorn::DAW::Project& project, int channelType);

// Adds the audio tracks a project of an older layout lacks, with ids above every id there.
void updatePhoneVersionToPad(Vorn::DAW::Project& project);
// An empty "Core" gets the default channels; every audio track takes its MIDI from the
// MIDI input channel.
void sanitizeProject(Vorn::DAW::Project& project, bool withDrums);

// Removes what a save killed in the middle left beside the project file (its
// "<name>_temp<hex>.daw" temporaries); nothing else.
void removeStaleTemporaries(const juce::File& projectFile);
// What of "Core" gets no channel, since the studio offers no more of that kind ("the project
// has 400 audio tracks: the first 8 play, the rest stay in the file unplayed"), or empty.
juce::String channelsLeftOut(Vorn::DAW::Project& project);

} // namespace DefaultProject

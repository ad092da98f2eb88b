#pragma once
// The old recorder kept a song in its folder as per-track clip lists ("T<t>_clips.txt", the
// start sample of each clip "T<t>_C<nnn>.wav") and one "tracks.xml" holding its mixer and
// the rig. Opened as a document, the folder's new project takes the clips over as clips of
// its eight audio tracks, every track starts with the old rig, and the old mixer settings
// (levels, solo, mute, the armed track) are applied. A missing file is skipped and the
// conversion goes on; a clip whose file could not be moved is not added.

#include <juce_core/juce_core.h>

#include <string_view>

class DawMultiTrax;

namespace OldFormatConversion {

// The most clips read from one list; larger counts are taken as damage.
inline constexpr int kMaxClipsPerTrack = 1000;

// Into the project bound to `bridge`, just made in `folder`.
void convert(DawMultiTrax& bridge, const juce::File& folder);
// The old mixer part of an old "tracks.xml" text.
void loadParametersFromOldXml(DawMultiTrax& bridge, std::string_view text);

} // namespace OldFormatConversion

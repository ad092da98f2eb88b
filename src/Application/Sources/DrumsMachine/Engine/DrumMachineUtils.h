#pragma once
// Beats and frames of the drum machine at 44,100 Hz.

#include <cstdint>

namespace DrumMachineUtils {

// int(60 / bpm × 44,100), truncated; a tempo that is not a positive number counts as 120, and
// the result is at least 1, so it can always divide.
int framesPerBeatForBpm(double bpm);
// frames / frames per beat, rounded to the nearest whole number (halves away from zero).
int nearestBeatsWithFrames(int64_t frames, double bpm);
// The length of a groove file of frames at fromBpm once it plays at toBpm: its whole beats
// become whole beats of the new tempo, to the frame, as the song places them; what the file
// holds beyond them (or lacks) scales with the tempo.
int64_t framesAtBpm(int64_t frames, double fromBpm, double toBpm);

} // namespace DrumMachineUtils

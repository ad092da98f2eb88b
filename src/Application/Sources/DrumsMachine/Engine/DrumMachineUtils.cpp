/*
 * Converts between tempo, beats and frames. Each conversion goes through framesPerBeatForBpm, so
 * they all count in the same whole number of frames per beat and cannot drift apart by fractions.
 */
#include "Application/Sources/DrumsMachine/Engine/DrumMachineUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DrumMachineUtils {

int framesPerBeatForBpm(double bpm)
{
    if (!(bpm > 0.0) || !std::isfinite(bpm))
        bpm = 120.0;
    // 60 × 44,100 / bpm rather than 60 / bpm × 44,100: whole results (100 BPM, 26,460) stay exact.
    const double frames = std::floor(60.0 * 44100.0 / bpm);
    // The clamp works on the double because casting one beyond the range of int is undefined.
    return static_cast<int>(std::clamp(frames, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

int nearestBeatsWithFrames(int64_t frames, double bpm)
{
    return static_cast<int>(std::lround(static_cast<double>(frames) / framesPerBeatForBpm(bpm)));
}

int64_t framesAtBpm(int64_t frames, double fromBpm, double toBpm)
{
    const int64_t beats = nearestBeatsWithFrames(frames, fromBpm);
    // Negative when the beats were rounded up. 53,000 frames from 100 to 120 BPM are 2 beats of
    // 26,460 and a rest of 80, giving 2 × 22,050 + 67 = 44,167.
    const int64_t rest = frames - beats * framesPerBeatForBpm(fromBpm);
    const double scale = static_cast<double>(framesPerBeatForBpm(toBpm)) / framesPerBeatForBpm(fromBpm);
    return std::max<int64_t>(0, beats * framesPerBeatForBpm(toBpm) + std::llround(static_cast<double>(rest) * scale));
}

} // namespace DrumMachineUtils

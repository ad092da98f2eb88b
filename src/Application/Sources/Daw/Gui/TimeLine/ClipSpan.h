#pragma once
// A clip item's samples as the views draw them, clamped so that a damaged item (bounds
// reversed, fades beyond the clip, lengths negative) still draws inside its clip.

#include "DAW/Project.h"

#include <cstdint>

struct ClipSpan {
    std::int64_t playStart = 0, playEnd = 0; // timeline samples; playEnd >= playStart
    std::int64_t waveStart = 0, waveEnd = 0; // samples of the take; waveEnd >= waveStart
    std::int64_t totalLength = 0;            // the take's samples, >= waveEnd
    std::int64_t length = 0;                 // playEnd - playStart
    std::int64_t fadeIn = 0, fadeOut = 0;    // from the clip's start; 0 <= fadeIn <= fadeOut <= length

    static ClipSpan of(const Vorn::DAW::Project::Item& clip);
};

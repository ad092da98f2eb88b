#pragma once
// The images of a small LED meter drawn in code, as a level takes them: the strip with
// every segment lit, one unlit segment as the sample (its size tells the level the
// segment's length and the axis) and the whole meter unlit, to lie behind the level. A
// frame taller than wide makes a meter that grows upwards, any other a row of segments.

#include "Platform/UI/Drawing/Image.h"

struct MeterStrip {
    Platform::UI::Image strip, sample, unlit;
};

MeterStrip MakeMeterStrip(Platform::UI::Size frame, int segments);

#pragma once
// The film of a small LED meter drawn in code: frame k lights k of the segments from the
// bottom, so a level bound to it shows its value without artwork.

#include "Platform/UI/Drawing/Image.h"

struct MeterStrip {
    Platform::UI::Image strip, sample;
};

MeterStrip MakeMeterStrip(Platform::UI::Size frame, int segments);

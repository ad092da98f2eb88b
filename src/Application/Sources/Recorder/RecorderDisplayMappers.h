#pragma once
// The recorder's meter curves: a linear level (or the compressor's gain-reduction factor)
// to a meter position 0 to 1, straight between points set at whole decibels and flat
// beyond them. The track curve is the one the studio's tablet strips share.

#include "Application/Sources/Catalogue/TWLFloatConverterCustom.h"

struct RecorderDisplayMappers {
    RecorderDisplayMappers();

    FloatConverterCustom trackLevel;
    FloatConverterCustom compressorLevel;
    FloatConverterCustom drumLevel;
};

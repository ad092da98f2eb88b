/*
 * Builds the three meter curves from tables written in decibels. Each table becomes a map from
 * linear gain to meter position, which its converter receives at construction.
 */
#include "Application/Sources/Recorder/RecorderDisplayMappers.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>

namespace {

// Each point's input is the single-precision linear gain of its whole decibels.
std::map<float, float> decibelPoints(std::initializer_list<std::pair<int, float>> points)
{
    std::map<float, float> out;
    // Dividing by 20.0 keeps the fraction that integer division would lose: -10 gives 10^-0.5,
    // about 0.316, where -10 / 20 would give 0 and a gain of 1. Likewise -20 gives 0.1 and 0 gives
    // 1.
    for (const auto& [decibels, position] : points)
        out[static_cast<float>(std::pow(10.0, decibels / 20.0))] = position;
    return out;
}

} // namespace

// The compressor curve runs downwards: a factor of 1 shows 0 and a factor of 0.1 shows a full
// meter.
RecorderDisplayMappers::RecorderDisplayMappers()
    : trackLevel(decibelPoints({{-20, 0.0f},
                                {-10, 0.11f},
                                {-7, 0.21f},
                                {-5, 0.36f},
                                {-3, 0.5f},
                                {-1, 0.65f},
                                {0, 0.7f},
                                {3, 0.85f},
                                {5, 1.0f}})),
      compressorLevel(decibelPoints({{-20, 1.0f}, {-16, 0.8f}, {-12, 0.6f}, {-8, 0.4f}, {-4, 0.2f}, {0, 0.0f}})),
      drumLevel(decibelPoints({{-20, 0.0f},
                               {-10, 0.21f},
                               {-7, 0.31f},
                               {-5, 0.46f},
                               {-3, 0.6f},
                               {-1, 0.75f},
                               {0, 0.8f},
                               {3, 0.95f},
                               {5, 1.0f}}))
{
}

#pragma once

// The names the name-table curves show in place of a number, indexed by the display value
// truncated toward zero.

#include <array>

inline constexpr std::array<const char*, 13> cDivisionsMapNames1 = {
    "1/32", "1/16", "1/16t", "1/16d", "1/8", "1/8t", "1/8d", "1/4", "1/4t", "1/4d", "1/2", "1/2t", "1/2d"};

inline constexpr std::array<const char*, 13> cDivisionsMapNames2 = {
    "1/2d", "1/2t", "1/2", "1/4d", "1/4t", "1/4", "1/8d", "1/8t", "1/8", "1/16d", "1/16t", "1/16", "1/32"};

inline constexpr std::array<const char*, 5> cIntervalsMapNames1 = {"+Oct", "+2Oct", "-2nd", "-Oct", "-2Oct"};

// The last name ends with a blank: it is shown as it stands.
inline constexpr std::array<const char*, 11> cIntervalsMapNames2 = {
    "Shallow", "Deep", "+2 +3", "+b3 +3", "+3 +4", "+4 +5", "+5 +6", "+5 +7", "-4 -b3", "-5 +4", "-Oct +Oct "};

inline constexpr std::array<const char*, 8> cMasterSendFxNames = {"Room",     "Hall",     "Plate",   "Sine",
                                                                  "Triangle", "Straight", "Triplet", "Dotted"};

inline constexpr std::array<const char*, 5> cMasterSendDelayNames = {"1/32", "1/16", "1/8", "1/4", "1/2"};

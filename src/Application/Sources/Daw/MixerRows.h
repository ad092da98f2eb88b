#pragma once
// The mixer's numbered rows that name a track's own controls (the master effects' rows lend
// them their ranges), and where a new track's fader stands.

namespace MixerRows {

constexpr int kVolume = 1;
constexpr int kPan = 2;
constexpr int kSend1 = 3;
constexpr int kSend2 = 4;
constexpr int kEqLow = 20;
constexpr int kEqMid = 23;
constexpr int kEqHigh = 26;

// Unity gain on the fader's law.
constexpr double kUnityFader = 0.7273;

} // namespace MixerRows

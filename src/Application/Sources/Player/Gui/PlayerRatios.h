#pragma once
// The player's speed and pitch cursors: a position from 0 to 1 gives a ratio from 0.5 to
// 2.0, 1.0 in the middle, each half linear (0.5 to 1.0 below the middle, 1.0 to 2.0 above),
// so the middle plays the song as it is.

#include <string>

namespace PlayerRatios {

// Speed (playback factor) or pitch (frequency factor) of a cursor position.
double RatioOfCursor(double position);
// Where the cursor stands for a ratio: 0 below 0.5, 1 above 2.0.
double CursorOfRatio(double ratio);
// "1.5x", whatever the locale.
std::string SpeedLabel(double ratio);

} // namespace PlayerRatios

#pragma once
// Times on the player screen: whole seconds as "mm:ss" below an hour, "hh:mm:ss" from an
// hour up, and "--:--" when there is no time (nothing loaded, no length).

#include <string>

namespace PlayerTimeText {

constexpr const char* kNoTime = "--:--";

// `seconds` is truncated to whole seconds; a negative or not finite time reads as no time.
std::string Of(double seconds);

} // namespace PlayerTimeText

#pragma once
// The setup page's level labels read a slider's position on a ±15 scale: "0" while the
// value truncated toward zero is 0, else the value with its sign and no decimals.

#include <string>

std::string setupLevelLabel(float position);

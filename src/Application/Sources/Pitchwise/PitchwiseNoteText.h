#pragma once
// The tuner's note as the screens draw it: the letter large, the accidental and octave
// smaller, white, in the bold face.

#include "Platform/UI/Drawing/AttributedText.h"

#include <string>

namespace Pitchwise {

Platform::UI::AttributedText noteText(const std::string& text, float letterSize, float restSize);

} // namespace Pitchwise

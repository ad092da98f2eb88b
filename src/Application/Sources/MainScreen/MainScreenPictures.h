#pragma once
// Pictures of the main screen by resource name, from the shipped and the generated artwork;
// a null image for a name that has none.

#include "Platform/UI/Drawing/Image.h"

#include <string>

Platform::UI::Image MainScreenPicture(const std::string& name, bool tablet);

#pragma once
// The start-up picture's resource name for an edition's product family and the device.

#include <string>

std::string SplashPictureName(const std::string& productClass, bool tablet, bool fourInch);

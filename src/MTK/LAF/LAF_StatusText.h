#pragma once
// How the file layer prints a status code: its four-character form in single quotes when
// all four bytes are printable, else the number in decimal when it lies between -199,999
// and 199,999, else the number as hexadecimal.

#include <string>

namespace LAF {

std::string StatusText(int status);

} // namespace LAF

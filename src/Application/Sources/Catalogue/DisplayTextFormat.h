#pragma once

// printf-style formatting of display texts that never depends on the locale: the decimal
// separator is always '.', whatever LC_NUMERIC or the global std::locale say.

#include <string>

namespace DisplayTextFormat {
// Applies a printf-style format that takes one double, as "%02.1f dB" or "%02.1f%%".
// Conversions: f and F, with the flags "-+ 0#", a width and a precision; "%%" writes '%'.
// Anything else after a '%' is written as it stands. A null format gives "".
std::string FormatNumber(const char* format, double value);

// Applies a format in which "%@" stands for a name, as "%@t" with "1/8" giving "1/8t";
// "%%" writes '%'. A null format or name counts as empty.
std::string FormatName(const char* format, const char* name);
} // namespace DisplayTextFormat

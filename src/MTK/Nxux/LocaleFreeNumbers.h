#pragma once
// printf-style formatting and strtod/strtol-style reading in the "C" locale, whatever
// locale the process runs in: stored texts always use "." as the decimal point.

#include <cstdarg>
#include <string>

namespace Nxux {

// The printf-formatted text, e.g. FormatNumber("%2.4f", 0.5f) == "0.5000".
std::string FormatNumber(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatNumberV(const char* format, va_list args);

// Leading blanks, an optional sign and decimal digits; anything after the digits is
// ignored; no digits gives 0; values beyond the range of long are clamped.
long ParseLong(const char* text);
// A leading decimal floating-point number with optional exponent (strtod's grammar in the
// "C" locale); no number gives 0.
double ParseDouble(const char* text);

} // namespace Nxux

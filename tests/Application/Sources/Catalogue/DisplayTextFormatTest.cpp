/*
 * Checks that number and name texts come out the same whatever locale the program runs in. One
 * table of formats, values and expected texts serves three tests: the first also compares with
 * snprintf, and the other two repeat the table under a C++ and a C locale with a decimal comma.
 * Those two change global state, so each puts the former locale back before it ends.
 */
#include "Application/Sources/Catalogue/DisplayTextFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale>
#include <string>

namespace {

struct FormatCase {
    const char* format;
    double value;
    const char* text;
};

// 2.5 and 2.25 are exact in binary, so they are true ties and round to the even digit: 2 and 2.2.
// In -02.2 the width of 5 counts the sign and the point. A format without a usable number
// conversion comes back unchanged.
const FormatCase kCases[] = {
    {"%02.1f", 7.1, "7.1"},
    {"%02.1f", -3.5, "-3.5"},
    {"%02.1f", 0.04, "0.0"},
    {"%02.1f", -0.04, "-0.0"},
    {"%01.0f", 1.0, "1"},
    {"%01.0f", 2.5, "2"},
    {"%1.0f", 485.7, "486"},
    {"%02.0f", 7.0, "07"},
    {"%05.1f", -2.25, "-02.2"},
    {"%2.2f kHz", 1.2, "1.20 kHz"},
    {"%.0f Hz", 999.6, "1000 Hz"},
    {"%02.1f%%", 42.0, "42.0%"},
    {"%1.1f:1", 3.0, "3.0:1"},
    {"%02.1f dB", -INFINITY, "-inf dB"},
    {"%5.1f", INFINITY, "  inf"},
    {"%-6.1f|", 1.5, "1.5   |"},
    {"%+.1f", 1.5, "+1.5"},
    {"% .1f", 1.5, " 1.5"},
    {"%#.0f", 3.0, "3."},
    {"%F", 0.5, "0.500000"},
    {"", 5.0, ""},
    {"no number", 5.0, "no number"},
    {"%d", 5.0, "%d"},
    {"50%", 5.0, "50%"},
};

TEST(DisplayTextFormat, FormatsNumbersAsPrintfDoesInTheCLocale)
{
    for (const auto& c : kCases) {
        EXPECT_EQ(DisplayTextFormat::FormatNumber(c.format, c.value), c.text) << c.format;
        // Passing a double to %d, or ending a format in a lone percent sign, is undefined for
        // snprintf, so these two are checked against the table only.
        if (std::string(c.format).find("%d") == std::string::npos && std::string(c.format) != "50%") {
            char reference[128];
            std::snprintf(reference, sizeof reference, c.format, c.value);
            EXPECT_EQ(DisplayTextFormat::FormatNumber(c.format, c.value), reference) << c.format;
        }
    }
    EXPECT_EQ(DisplayTextFormat::FormatNumber(nullptr, 1.0), "");
}

TEST(DisplayTextFormat, SubstitutesNames)
{
    EXPECT_EQ(DisplayTextFormat::FormatName("%@", "1/8"), "1/8");
    EXPECT_EQ(DisplayTextFormat::FormatName("%@t", "1/8"), "1/8t");
    EXPECT_EQ(DisplayTextFormat::FormatName("%@d", "1/4"), "1/4d");
    EXPECT_EQ(DisplayTextFormat::FormatName("%@ 100%%", nullptr), " 100%");
    EXPECT_EQ(DisplayTextFormat::FormatName(nullptr, "x"), "");
}

// A decimal comma in the program's locale must not change a single text.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(DisplayTextFormat, IgnoresTheGlobalCppLocale)
{
    // The locale object owns the facet and deletes it, so the new needs no matching delete.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    for (const auto& c : kCases) {
        EXPECT_EQ(DisplayTextFormat::FormatNumber(c.format, c.value), c.text) << c.format;
    }
    std::locale::global(saved);
}

TEST(DisplayTextFormat, IgnoresTheCLocale)
{
    // Copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* commaLocale = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            commaLocale = name;
            break;
        }
    }
    if (commaLocale == nullptr) {
        GTEST_SKIP() << "no C locale with a decimal comma is installed";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    for (const auto& c : kCases) {
        EXPECT_EQ(DisplayTextFormat::FormatNumber(c.format, c.value), c.text) << c.format;
    }
    std::setlocale(LC_ALL, saved.c_str());
    // The probe was written under the comma locale but is judged after the restore; it shows that
    // the locale really took effect.
    EXPECT_STREQ(probe, "1,5") << "the locale was expected to write a decimal comma";
}

} // namespace

/*
 * Builds the bundle facts of an edition and turns them into the identifiers and version text the
 * program shows. ForEdition fills a BundleInfo, taking the build date from the compiler through
 * parseCompilerDate. buildCodeFor later shrinks that date to four characters for displayVersion.
 */
#include "Application/Sources/Editions/VornProductInformation.h"

#include <array>
#include <charconv>

BundleInfo BundleInfo::ForEdition(std::string_view edition)
{
    BundleInfo info;
    info.identifier = std::string(kIdentifierPrefix) + std::string(edition);
    info.displayName = "Tonewell";
    info.shortVersion = kVersion;
    // The result can be ignored because a failed parse writes nothing, which leaves the default
    // date of 1 January 2000 and the code "0A01".
    VornProductInformation::parseCompilerDate(__DATE__, info.buildYear, info.buildMonth, info.buildDay);
    return info;
}

std::string VornProductInformation::displayVersion() const
{
    return "Ver " + appVersionNumber() + " (" + buildVersionCode() + ")";
}

std::string VornProductInformation::appIdentifierOf(std::string_view bundleIdentifier)
{
    // An identifier that ends in a dot gives an empty edition.
    const size_t dot = bundleIdentifier.rfind('.');
    return std::string(dot == std::string_view::npos ? bundleIdentifier : bundleIdentifier.substr(dot + 1));
}

std::string VornProductInformation::buildCodeFor(int year, int month, int day)
{
    std::string code;
    // Adding 10 before the second remainder keeps a negative year within one digit: -3 gives 7.
    code += static_cast<char>('0' + (year % 10 + 10) % 10);
    // A month out of range becomes "A" and a day out of range 01, so the code is four characters
    // for any input.
    code += static_cast<char>('A' + (month >= 1 && month <= 12 ? month - 1 : 0));
    const int d = day >= 1 && day <= 31 ? day : 1;
    code += static_cast<char>('0' + d / 10);
    code += static_cast<char>('0' + d % 10);
    return code;
}

bool VornProductInformation::parseCompilerDate(std::string_view date, int& year, int& month, int& day)
{
    static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The fixed offsets below rely on this length.
    if (date.size() != 11)
        return false;
    int m = 0;
    while (m < 12 && kMonths[static_cast<size_t>(m)] != date.substr(0, 3))
        ++m;
    const std::string_view dayText = date.substr(4, 2);
    // The compiler pads a one-digit day with a space, and from_chars does not skip spaces, so " 6"
    // is read from its second character.
    const size_t dayStart = dayText.front() == ' ' ? 1 : 0;
    int d = 0, y = 0;
    const auto dayResult = std::from_chars(dayText.data() + dayStart, dayText.data() + dayText.size(), d);
    const auto yearResult = std::from_chars(date.data() + 7, date.data() + 11, y);
    // m reaches 12 when no month name matched. The outputs are written only after this test, so
    // the caller's values survive a failure.
    if (m == 12 || dayResult.ec != std::errc() || yearResult.ec != std::errc())
        return false;
    year = y;
    month = m + 1;
    day = d;
    return true;
}

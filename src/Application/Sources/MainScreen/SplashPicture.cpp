/*
 * Looks up a picture name in a small fixed table, one row per product class and one column per
 * kind of screen, with a separate row for classes the table does not list.
 */
#include "Application/Sources/MainScreen/SplashPicture.h"

#include <array>

namespace {

struct SplashRow {
    const char* productClass;
    const char* tablet;
    const char* phone4Inch;
    const char* phone;
};

// The corvane tablet's name has no extension: the image store tries ".png" itself.
constexpr std::array<SplashRow, 4> kRows{{
    {"tonewelldravel", "Default_Dravel-Landscape.png", "Default_dravel-568h.png", "Default_dravel.png"},
    {"tonewellcorvane", "Default-Landscape~ipad", "Default_corvane.png", "Default_corvane.png"},
    {"tonewellveshuvaskeld", "Default_vaskeld-Landscape.png", "Default_vaskeld-568h.png", "Default_vaskeld.png"},
    {"tonewellbrekka", "Default_brekka-Landscape.png", "Default_brekka-568h.png", "Default_brekka.png"},
}};
constexpr SplashRow kStandard{"tonewell", "Default-Landscape.png", "Default-568h.png", "Default.png"};

} // namespace

std::string SplashPictureName(const std::string& productClass, bool tablet, bool fourInch)
{
    const SplashRow* row = &kStandard;
    // The whole name must match, and the text is compared, not the pointer.
    for (const auto& candidate : kRows)
        if (productClass == candidate.productClass)
            row = &candidate;
    // The tablet flag wins over fourInch: "tonewellbrekka" with only fourInch set gives
    // "Default_brekka-568h.png".
    return tablet ? row->tablet : fourInch ? row->phone4Inch : row->phone;
}

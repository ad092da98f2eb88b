/*
 * Turns an edition identifier into the packs that edition lists, their display names and the name
 * of its user preset file. The public functions all rest on familyOf, which maps the identifier to
 * one entry of the constant tables; two of them also search the identifier for "full", "le" or
 * "free". Nothing is stored between calls, and an identifier that matches no listed family is
 * treated as the standard one.
 */
#include "Application/Sources/Presets/PresetPackEditions.h"

#include "Application/Sources/Editions/Layout/ProductUI.h"

namespace {

struct Family {
    const char* productClass;
    const char* packName;
    const char* fullVersionFile;
};

const Family kFamilies[] = {
    {"tonewelldravel", "Tonewell Dravel", "factorypresets_tonewelldravelfull.xml"},
    {"tonewellcorvane", "Tonewell Corvane", "factorypresets_tonewellcorvanefull.xml"},
    {"tonewellveshuvaskeld", "Tonewell Veshu Vaskeld", "factorypresets_tonewellveshuvaskeldfull.xml"},
    {"tonewellbrekka", "Tonewell Brekka", "factorypresets_tonewellbrekka.xml"},
};
const Family kStandard = {"tonewell", "Tonewell", "factorypresets_tonewellfull.xml"};

const PresetPackSource kGearPacks[] = {
    {"Tonewell Dravel", "factorypresets_tonewelldravelfull.xml"},
    {"Cantrel", "factorypresets_cantrelfull.xml"},
    {"Tonewell Corvane", "factorypresets_tonewellcorvanefull.xml"},
    {"Tonewell Veshu Vaskeld", "factorypresets_tonewellveshuvaskeldfull.xml"},
    {"Tonewell Brekka", "factorypresets_tonewellbrekka.xml"},
};

const Family& familyOf(std::string_view edition)
{
    const std::string productClass = ProductUI::productClassForEdition(edition);
    for (const Family& family : kFamilies)
        if (productClass == family.productClass)
            return family;
    return kStandard;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

} // namespace

std::string productPackName(std::string_view edition) { return familyOf(edition).packName; }

std::string fullProductName(std::string_view edition)
{
    // The first match wins, so "full" beats "le" and "le" beats "free". For "tonewellpadfree" the
    // first two tests fail and the suffix is " Free".
    const char* suffix = contains(edition, "full")   ? " Full"
                         : contains(edition, "le")   ? " LE"
                         : contains(edition, "free") ? " Free"
                                                     : "";
    return productPackName(edition) + suffix;
}

std::vector<PresetPackSource> presetPackSources(std::string_view edition)
{
    // Kept as a reference because the test below compares addresses: a copy would never match
    // kStandard and the gear packs would be lost. A standard free edition gets 1 + 1 + 5 = 7
    // packs, a standard full one 6.
    const Family& family = familyOf(edition);
    std::vector<PresetPackSource> packs = {{fullProductName(edition), ProductUI::factoryPresetFileForEdition(edition)}};
    if (!contains(edition, "full"))
        packs.push_back({std::string(family.packName) + " Full", family.fullVersionFile});
    if (&family == &kStandard)
        packs.insert(packs.end(), std::begin(kGearPacks), std::end(kGearPacks));
    return packs;
}

// No suffix goes in, so the full, LE and free editions of one family share a file name.
std::string userPresetsFileName(std::string_view edition) { return productPackName(edition) + " presets.xml"; }

/*
 * Resolves an edition and a device into default models, a factory preset file, a product family
 * and screen geometry. The constructor cuts the edition out of the bundle identifier and looks
 * everything up once; the member functions then work from those stored results. Defaults and
 * presets are found by whole edition identifier in two tables, while the family is found by
 * searching for its name inside the identifier. An unknown edition still gets a usable answer from
 * each lookup: zeros, a fallback file name and the plain family.
 */
#include "Application/Sources/Editions/Layout/ProductUI.h"

#include "Application/Sources/Editions/VornProductInformation.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Types.h"

#include <initializer_list>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

// The initializer_list only refers to its strings' array. That array lives as long as the table
// because the rows are initialised in place at namespace scope.
struct EditionDefaults {
    std::initializer_list<std::string_view> editions;
    std::array<int, Chain::kSectionCount> sections; // tools, stomps 1 to 4, amp, cabinet, fine tuner
};

// Stomp indexes for sections 1 to 4, the amp index for section 5.
const EditionDefaults kDefaults[] = {
    {{"tonewellfree"}, {0, 0, 10, 0, 11, 2, 0, 0}},
    {{"tonewellle"}, {0, 6, 0, 4, 11, 2, 0, 0}},
    {{"tonewellfull"}, {0, 6, 0, 3, 11, 0, 0, 0}},
    {{"tonewellpadfree"}, {0, 0, 11, 11, 11, 2, 0, 0}},
    {{"tonewellpadfull"}, {0, 6, 0, 7, 3, 0, 0, 0}},
    {{"tonewelldravelfull"}, {0, 19, 20, 17, 11, 9, 0, 0}},
    {{"tonewelldravelfree", "tonewelldravelpadfree"}, {0, 11, 11, 11, 11, 9, 0, 0}},
    {{"tonewelldravelpadfull"}, {0, 17, 20, 19, 18, 6, 0, 0}},
    {{"tonewellcorvanefull"}, {0, 27, 32, 31, 11, 11, 0, 0}},
    {{"tonewellcorvanepadfull"}, {0, 27, 32, 31, 30, 11, 0, 0}},
    {{"tonewellveshuvaskeldfull"}, {0, 10, 37, 38, 11, 15, 0, 0}},
    {{"tonewellveshuvaskeldpadfull"}, {0, 10, 37, 36, 38, 15, 0, 0}},
    {{"tonewellbrekkafull", "tonewellbrekkapadfull"}, {0, 10, 43, 44, 11, 21, 0, 0}},
};

struct EditionPresets {
    std::initializer_list<std::string_view> editions;
    const char* file;
};

// Phone and pad editions share one file, but the free and full ones do not. The last file name has
// no "full" ending, so the names cannot be derived from the edition and are spelled out.
const EditionPresets kFactoryPresets[] = {
    {{"tonewellfree", "tonewellpadfree"}, "factorypresets_tonewellfree.xml"},
    {{"tonewellfull", "tonewellpadfull"}, "factorypresets_tonewellfull.xml"},
    {{"tonewellle"}, "factorypresets_tonewellle.xml"},
    {{"tonewelldravelfree", "tonewelldravelpadfree"}, "factorypresets_tonewelldravelfree.xml"},
    {{"tonewelldravelfull", "tonewelldravelpadfull"}, "factorypresets_tonewelldravelfull.xml"},
    {{"tonewellcorvanefull", "tonewellcorvanepadfull"}, "factorypresets_tonewellcorvanefull.xml"},
    {{"tonewellveshuvaskeldfull", "tonewellveshuvaskeldpadfull"}, "factorypresets_tonewellveshuvaskeldfull.xml"},
    {{"tonewellbrekkafull", "tonewellbrekkapadfull"}, "factorypresets_tonewellbrekka.xml"},
};

// Matches whole identifiers only, so "tonewellfull" does not pick up the row of "tonewellpadfull".
bool Listed(std::initializer_list<std::string_view> editions, std::string_view edition)
{
    for (const std::string_view e : editions) {
        if (e == edition)
            return true;
    }
    return false;
}

} // namespace

// Members are initialised in the order the header declares them. edition_ must stay declared
// before defaults_, factoryPresetFile_ and productClass_, whose lookups read it. Testing both
// width and height for 568 makes the display check independent of orientation.
ProductUI::ProductUI(std::string_view bundleIdentifier, const Platform::DeviceInfo& device)
    : edition_(VornProductInformation::appIdentifierOf(bundleIdentifier)),
      pad_(device.Idiom() == Platform::DeviceIdiom::Pad),
      fourInch_(device.MainScreenBounds().height == 568 || device.MainScreenBounds().width == 568),
      defaults_(defaultsForEdition(edition_)), factoryPresetFile_(factoryPresetFileForEdition(edition_)),
      productClass_(productClassForEdition(edition_))
{
}

std::array<int, 8> ProductUI::defaultsForEdition(std::string_view edition)
{
    // The first row that lists the edition wins, so an edition belongs in one row only.
    for (const auto& row : kDefaults) {
        if (Listed(row.editions, edition))
            return row.sections;
    }
    // Empty braces value-initialise the array, which gives index 0 for every section.
    return {};
}

std::string ProductUI::factoryPresetFileForEdition(std::string_view edition)
{
    for (const auto& row : kFactoryPresets) {
        if (Listed(row.editions, edition))
            return row.file;
    }
    return "factorypresets_tonewellunknown.xml";
}

std::string ProductUI::productClassForEdition(std::string_view edition)
{
    // "tonewelldravelpadfree" contains "dravel" and gives "tonewelldravel"; "tonewellpadfull"
    // contains no family name and gives plain "tonewell". The order does not matter while no
    // identifier contains two family names.
    for (const char* family : {"dravel", "corvane", "veshuvaskeld", "brekka"}) {
        if (edition.find(family) != std::string_view::npos)
            return std::string("tonewell") + family;
    }
    return "tonewell";
}

int ProductUI::defaultForSection(int section) const
{
    // The range is tested before the cast because a negative section would turn into a huge
    // size_t.
    return section >= 0 && section < Chain::kSectionCount ? defaults_[static_cast<size_t>(section)] : 0;
}

UIRect ProductUI::CGRectFullScreen() const
{
    // The pad size is landscape and the phone size portrait.
    if (pad_)
        return {0, 0, 1024, 768};
    return {0, 0, 320, fourInch_ ? 568.0f : 480.0f};
}

UIPoint ProductUI::CGPointUnitPosition(int section) const
{
    // On a pad, stomp sections 1 to 4 stand side by side at x = 0, 256, 512 and 768, filling the
    // 1024 width, and the amp gets its own row at y = 387. Section 0 comes out at -256, left of
    // the screen.
    if (pad_)
        return section == Chain::kSectionAmp ? UIPoint{0, 387}
                                             : UIPoint{256.0f * static_cast<float>(section) - 256.0f, 0};
    // On a phone each section is a page one screen wide, so section 5 starts at x = 1600.
    return {320.0f * static_cast<float>(section), 0};
}

UIRect ProductUI::CGRectUnitArea(int section) const
{
    const UIPoint origin = CGPointUnitPosition(section);
    // Both phone heights leave 111 points of the full screen outside the unit: 568 - 457 and 480 -
    // 369.
    return {origin.x, origin.y, 320, fourInch_ ? 457.0f : 369.0f};
}

/*
 * Checks what ProductUI derives from its two inputs: the last part of the bundle identifier
 * selects the section defaults, preset file and product family, while the device idiom selects the
 * screen layout. Both are given at construction, and a later change in the settings does not reach
 * an existing object.
 */
#include "Application/Sources/Editions/Layout/ProductUI.h"

#include "Platform/Defaults/UserDefaults.h"

#include <gtest/gtest.h>

#include <array>

using Platform::DeviceIdiom;
using Platform::DeviceInfo;

TEST(ProductUI, EditionTablesFollowTheIdentifier)
{
    // One pad device serves all rows, so the differences between them come from the identifier,
    // whether or not it contains "pad".
    const DeviceInfo pad(DeviceIdiom::Pad);
    const struct {
        const char* edition;
        std::array<int, 8> defaults;
        const char* presets;
        const char* family;
    } cases[] = {
        {"tonewelldravelpadfree",
         {0, 11, 11, 11, 11, 9, 0, 0},
         "factorypresets_tonewelldravelfree.xml",
         "tonewelldravel"},
        {"tonewelldravelpadfull",
         {0, 17, 20, 19, 18, 6, 0, 0},
         "factorypresets_tonewelldravelfull.xml",
         "tonewelldravel"},
        {"tonewellpadfull", {0, 6, 0, 7, 3, 0, 0, 0}, "factorypresets_tonewellfull.xml", "tonewell"},
        {"tonewellle", {0, 6, 0, 4, 11, 2, 0, 0}, "factorypresets_tonewellle.xml", "tonewell"},
        {"tonewellcorvanepadfull",
         {0, 27, 32, 31, 30, 11, 0, 0},
         "factorypresets_tonewellcorvanefull.xml",
         "tonewellcorvane"},
        {"tonewellveshuvaskeldfull",
         {0, 10, 37, 38, 11, 15, 0, 0},
         "factorypresets_tonewellveshuvaskeldfull.xml",
         "tonewellveshuvaskeld"},
        {"tonewellbrekkapadfull", {0, 10, 43, 44, 11, 21, 0, 0}, "factorypresets_tonewellbrekka.xml", "tonewellbrekka"},
        {"somethingelse", {0, 0, 0, 0, 0, 0, 0, 0}, "factorypresets_tonewellunknown.xml", "tonewell"},
    };
    for (const auto& c : cases) {
        const ProductUI ui(std::string("com.x.") + c.edition, pad);
        for (int section = 0; section < 8; ++section)
            EXPECT_EQ(ui.defaultForSection(section), c.defaults[static_cast<size_t>(section)]) << c.edition << section;
        // Valid sections are 0 to 7; one past the end gives 0, which is also what an unknown
        // edition gets throughout.
        EXPECT_EQ(ui.defaultForSection(8), 0);
        EXPECT_EQ(ui.productFactoryPresetFile(), c.presets) << c.edition;
        EXPECT_EQ(ui.productClass(), c.family) << c.edition;
    }
}

TEST(ProductUI, LayoutFollowsTheIdiomReadOnce)
{
    const ProductUI pad("org.tonewell.tonewellpadfull", DeviceInfo(DeviceIdiom::Pad));
    EXPECT_TRUE(pad.idiomIsPad());
    EXPECT_FALSE(pad.is4InchDisplay());
    EXPECT_TRUE(pad.is4InchDisplayOrPad());
    EXPECT_EQ(pad.CGRectFullScreen(), (UIRect{0, 0, 1024, 768}));
    // Pad units are 256 wide, four to a row of 1024, and counted from 1: unit 2 is the second
    // column, and unit 5 starts the second row at y = 387.
    EXPECT_EQ(pad.CGPointUnitPosition(5), (UIPoint{0, 387}));
    EXPECT_EQ(pad.CGPointUnitPosition(2), (UIPoint{256, 0}));

    const ProductUI phone("org.tonewell.tonewellfull", DeviceInfo(DeviceIdiom::Phone));
    EXPECT_TRUE(phone.idiomIsPhone());
    EXPECT_TRUE(phone.is4InchDisplay());
    EXPECT_EQ(phone.CGRectFullScreen(), (UIRect{0, 0, 320, 568}));
    // Phone areas lie side by side, one screen width apart, so area 3 starts at 3 * 320 = 960.
    EXPECT_EQ(phone.CGRectUnitArea(3), (UIRect{960, 0, 320, 457}));

    // The idiom is the one the device had when the object was made.
    auto defaults = Platform::UserDefaults::InMemory();
    // Settings without an idiom give a pad. The key is changed after construction, so a lookup
    // made on each call would answer phone below.
    const ProductUI cached("org.tonewell.tonewellpadfull", DeviceInfo::FromSettings(*defaults));
    defaults->SetString(DeviceInfo::kIdiomKey, "phone");
    EXPECT_TRUE(cached.idiomIsPad());
}

/*
 * Builds device descriptions from an in-memory settings store, by model name and through the
 * constructor, then checks idiom, screen size and vendor identifier. FromSettings is called anew
 * after each change to the store, since the tests look at what a fresh read gives. Each test has
 * its own store, so an idiom or identifier left by one cannot reach another.
 */
#include "Platform/Device/DeviceInfo.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(DeviceInfo, IsALinuxTabletUnlessTheSettingSaysPhone)
{
    auto defaults = UserDefaults::InMemory();
    const DeviceInfo standard = DeviceInfo::FromSettings(*defaults);
    EXPECT_EQ(standard.MachineIdentifier(), "Linux");
    EXPECT_EQ(standard.Idiom(), DeviceIdiom::Pad);
    EXPECT_EQ(standard.MainScreenBounds().width, 1024);
    EXPECT_EQ(standard.MainScreenBounds().height, 768);

    defaults->SetString(DeviceInfo::kIdiomKey, "phone");
    const DeviceInfo phone = DeviceInfo::FromSettings(*defaults);
    EXPECT_EQ(phone.Idiom(), DeviceIdiom::Phone);
    EXPECT_EQ(phone.MainScreenBounds().height, 568);

    // An unknown word in the setting falls back to the pad, whereas Named gives an empty result
    // for a name it does not know.
    defaults->SetString(DeviceInfo::kIdiomKey, "watch");
    EXPECT_EQ(DeviceInfo::FromSettings(*defaults).Idiom(), DeviceIdiom::Pad);
}

TEST(DeviceInfo, TheVendorIdentifierIsMadeOnceAndKept)
{
    auto defaults = UserDefaults::InMemory();
    const std::string first = DeviceInfo::FromSettings(*defaults).IdentifierForVendor();
    EXPECT_EQ(first.size(), 36u);
    // The second read finds the same identifier, so the first one must have written it back to the
    // store. A new store gets a different one.
    EXPECT_EQ(DeviceInfo::FromSettings(*defaults).IdentifierForVendor(), first);
    EXPECT_NE(DeviceInfo::FromSettings(*UserDefaults::InMemory()).IdentifierForVendor(), first);
}

TEST(DeviceInfo, EachModelNameGivesItsIdiomAndScreenAndTheSettingTakesThemAll)
{
    const struct {
        const char* model;
        DeviceIdiom idiom;
        float width, height;
    } cases[] = {{"pad", DeviceIdiom::Pad, 1024, 768},
                 {"phone", DeviceIdiom::Phone, 320, 568},
                 {"phone35", DeviceIdiom::Phone, 320, 480}};
    auto defaults = UserDefaults::InMemory();
    for (const auto& c : cases) {
        const auto named = DeviceInfo::Named(c.model, "id");
        ASSERT_TRUE(named) << c.model;
        defaults->SetString(DeviceInfo::kIdiomKey, c.model);
        // Both routes, by name and by setting, must agree for each model.
        for (const DeviceInfo& device : {*named, DeviceInfo::FromSettings(*defaults)}) {
            EXPECT_EQ(device.Idiom(), c.idiom) << c.model;
            EXPECT_EQ(device.MainScreenBounds().width, c.width) << c.model;
            EXPECT_EQ(device.MainScreenBounds().height, c.height) << c.model;
            EXPECT_EQ(device.ModelName(), c.model);
        }
    }
    // Begins like a known name, so a prefix match would wrongly accept it.
    EXPECT_FALSE(DeviceInfo::Named("phone4"));
    EXPECT_EQ(DeviceInfo(DeviceIdiom::Pad, "id", true).MainScreenBounds().width, 1024) << "only a phone is small";
}

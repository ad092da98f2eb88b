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

    defaults->SetString(DeviceInfo::kIdiomKey, "watch");
    EXPECT_EQ(DeviceInfo::FromSettings(*defaults).Idiom(), DeviceIdiom::Pad);
}

TEST(DeviceInfo, TheVendorIdentifierIsMadeOnceAndKept)
{
    auto defaults = UserDefaults::InMemory();
    const std::string first = DeviceInfo::FromSettings(*defaults).IdentifierForVendor();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(DeviceInfo::FromSettings(*defaults).IdentifierForVendor(), first);
    EXPECT_NE(DeviceInfo::FromSettings(*UserDefaults::InMemory()).IdentifierForVendor(), first);
}

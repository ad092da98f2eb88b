/*
 * Checks two sources of facts about the running app: the edition name and build code taken from
 * bundle data, and the capabilities worked out from machine name, system version and edition. The
 * probes are mostly built from literal strings, so old devices can be tried on the test machine;
 * the last block uses the device info of the machine itself.
 */
#include "Application/Sources/Editions/DeviceProbes.h"
#include "Application/Sources/Editions/VornProductInformation.h"

#include <gtest/gtest.h>

using Platform::DeviceIdiom;
using Platform::DeviceInfo;

TEST(VornProductInformation, TellsTheEditionAndTheBuildCode)
{
    BundleInfo bundle{"com.x.tonewelldravelpadfree", "Tonewell", "2.1", 2014, 11, 6};
    const VornProductInformation info(bundle);
    EXPECT_EQ(info.appIdentifier(), "tonewelldravelpadfree");
    // The code is the last digit of the year, a letter for the month and a two-digit day: 2014
    // gives 4, November as the 11th letter gives K, and the 6th gives 06.
    EXPECT_EQ(info.buildVersionCode(), "4K06");
    EXPECT_EQ(info.displayVersion(), "Ver 2.1 (4K06)");
    // A name without dots is its own last part and comes back whole.
    EXPECT_EQ(VornProductInformation::appIdentifierOf("tonewellfull"), "tonewellfull");
    EXPECT_EQ(VornProductInformation::buildCodeFor(2020, 1, 31), "0A31");
    EXPECT_EQ(VornProductInformation::buildCodeFor(2029, 12, 1), "9L01");

    int y = 0, m = 0, d = 0;
    // The compiler's date pads a one-digit day with a second space, so the parser has to accept
    // two in a row.
    ASSERT_TRUE(VornProductInformation::parseCompilerDate("Nov  6 2014", y, m, d));
    EXPECT_EQ(VornProductInformation::buildCodeFor(y, m, d), "4K06");
    EXPECT_FALSE(VornProductInformation::parseCompilerDate("Foo 12 2014", y, m, d));

    const BundleInfo standard = BundleInfo::ForEdition();
    EXPECT_EQ(VornProductInformation(standard).appIdentifier(), "tonewellpadfull");
    EXPECT_EQ(VornProductInformation(standard).buildVersionCode().size(), 4u);
}

TEST(DeviceProbes, CapabilitiesFollowMachineAndEdition)
{
    const DeviceProbes oldPhone("iPhone3,1", "N90AP", "6.1", false, "tonewellfull", "UUID");
    EXPECT_TRUE(oldPhone.deviceSupportsStudio());
    EXPECT_FALSE(oldPhone.deviceSupportsTunerProcessing());
    EXPECT_TRUE(oldPhone.machineSupportsM4AEncoding());
    EXPECT_EQ(oldPhone.getUserIdentifier(), "_UUID");

    const DeviceProbes first("iPhone", "", "3.1", false, "tonewellfull", "UUID");
    EXPECT_FALSE(first.machineSupportsM4AEncoding());
    EXPECT_FALSE(first.osSupportsFileSharing());
    // The identifier passed in is dropped on system 3.1, which leaves the bare prefix; on 6.1
    // above it is kept.
    EXPECT_EQ(first.getUserIdentifier(), "_");

    const DeviceProbes oldPod("iPod2,1", "", "4.0", false, "tonewellfree");
    EXPECT_FALSE(oldPod.machineHasBuiltInMic());
    EXPECT_FALSE(oldPod.deviceSupportsStudio());
    EXPECT_TRUE(DeviceProbes("iPod4,1", "", "4.0", true, "tonewellfree").deviceSupportsTunerProcessing());

    const DeviceProbes branded("iPhone9,1", "", "12.0", false, "tonewellbrekkafull");
    // The edition alone can withhold a feature, here on a newer machine than the phone above that
    // has the studio.
    EXPECT_FALSE(branded.deviceSupportsStudio());
    EXPECT_FALSE(branded.applicationSupportsCadencer());

    // The Linux machine matches no phone row: everything is offered.
    auto defaults = Platform::UserDefaults::InMemory();
    const DeviceInfo thisMachine = DeviceInfo::FromSettings(*defaults);
    const DeviceProbes here(thisMachine, "tonewellpadfull");
    EXPECT_EQ(here.readHwMachine(), "Linux");
    EXPECT_TRUE(here.machineSupportsM4AEncoding());
    EXPECT_TRUE(here.machineHasBuiltInMic());
    EXPECT_TRUE(here.osSupportsFileSharing());
    EXPECT_TRUE(here.deviceSupportsStudio());
    EXPECT_TRUE(here.deviceSupportsTunerProcessing());
    EXPECT_TRUE(here.applicationSupportsCadencer());
    EXPECT_EQ(here.getUserIdentifier(), "_" + thisMachine.IdentifierForVendor());
}

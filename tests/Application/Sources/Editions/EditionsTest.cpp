#include "Application/Sources/Editions/DeviceProbes.h"
#include "Application/Sources/Editions/ProductUI.h"
#include "Application/Sources/Editions/VornProductInformation.h"

#include <gtest/gtest.h>

using Platform::DeviceIdiom;
using Platform::DeviceInfo;

TEST(VornProductInformation, TellsTheEditionAndTheBuildCode)
{
    BundleInfo bundle{"com.x.tonewelldravelpadfree", "Tonewell", "2.1", 2014, 11, 6};
    const VornProductInformation info(bundle);
    EXPECT_EQ(info.appIdentifier(), "tonewelldravelpadfree");
    EXPECT_EQ(info.buildVersionCode(), "4K06");
    EXPECT_EQ(info.displayVersion(), "Ver 2.1 (4K06)");
    EXPECT_EQ(VornProductInformation::appIdentifierOf("tonewellfull"), "tonewellfull");
    EXPECT_EQ(VornProductInformation::buildCodeFor(2020, 1, 31), "0A31");
    EXPECT_EQ(VornProductInformation::buildCodeFor(2029, 12, 1), "9L01");

    int y = 0, m = 0, d = 0;
    ASSERT_TRUE(VornProductInformation::parseCompilerDate("Nov  6 2014", y, m, d));
    EXPECT_EQ(VornProductInformation::buildCodeFor(y, m, d), "4K06");
    EXPECT_FALSE(VornProductInformation::parseCompilerDate("Foo 12 2014", y, m, d));

    const BundleInfo standard = BundleInfo::ForEdition();
    EXPECT_EQ(VornProductInformation(standard).appIdentifier(), "tonewellpadfull");
    EXPECT_EQ(VornProductInformation(standard).buildVersionCode().size(), 4u);
}

TEST(ProductUI, EditionTablesFollowTheIdentifier)
{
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
    EXPECT_EQ(pad.CGPointUnitPosition(5), (UIPoint{0, 387}));
    EXPECT_EQ(pad.CGPointUnitPosition(2), (UIPoint{256, 0}));

    const ProductUI phone("org.tonewell.tonewellfull", DeviceInfo(DeviceIdiom::Phone));
    EXPECT_TRUE(phone.idiomIsPhone());
    EXPECT_TRUE(phone.is4InchDisplay());
    EXPECT_EQ(phone.CGRectFullScreen(), (UIRect{0, 0, 320, 568}));
    EXPECT_EQ(phone.CGRectUnitArea(3), (UIRect{960, 0, 320, 457}));

    // The idiom is the one the device had when the object was made.
    auto defaults = Platform::UserDefaults::InMemory();
    const ProductUI cached("org.tonewell.tonewellpadfull", DeviceInfo::FromSettings(*defaults));
    defaults->SetString(DeviceInfo::kIdiomKey, "phone");
    EXPECT_TRUE(cached.idiomIsPad());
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
    EXPECT_EQ(first.getUserIdentifier(), "_");

    const DeviceProbes oldPod("iPod2,1", "", "4.0", false, "tonewellfree");
    EXPECT_FALSE(oldPod.machineHasBuiltInMic());
    EXPECT_FALSE(oldPod.deviceSupportsStudio());
    EXPECT_TRUE(DeviceProbes("iPod4,1", "", "4.0", true, "tonewellfree").deviceSupportsTunerProcessing());

    const DeviceProbes branded("iPhone9,1", "", "12.0", false, "tonewellbrekkafull");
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

// The phone's master-effects page on the real four-track bridge: every control writes and
// reads its master parameter, knobs return to their factory value on a double tap, the
// compressor's meters follow the chain while the page shows, and the 4-inch screen's
// background and offsets.

#include "Application/Sources/MasterFx/MasterFxPanelFixture.h"

#include "Application/Sources/MasterFx/MasterControlPosition.h"
#include "Application/Sources/MasterFx/MasterFxViewController.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace Platform::UI;

struct PhonePage : MasterFxTest::PanelFixture {
    PhonePage() : PanelFixture(false) {}
    MasterFxViewController& open(bool fourInch = false)
    {
        panel = std::make_shared<MasterFxViewController>(false, fourInch);
        host.window().addSubview(panel->view());
        return *panel;
    }
    std::shared_ptr<MasterFxViewController> panel;
};

constexpr int kSwitches[] = {4, 8, 12};
bool isSwitch(int parameter)
{
    return std::find(std::begin(kSwitches), std::end(kSwitches), parameter) != std::end(kSwitches);
}

TEST(MasterFxPage, EveryControlWritesItsMasterParameterAndLoadsFromTheBridge)
{
    PhonePage page;
    auto early = std::make_shared<MasterFxViewController>();
    early->loadCurrentParams();
    EXPECT_FALSE(early->isViewLoaded()) << "nothing is loaded before the view";

    // Loaded from the bridge: switches on, knobs at distinct positions.
    for (int p = MasterFxViewController::kFirstParameter; p <= MasterFxViewController::kLastParameter; ++p)
        page.bridge.SetMasterParam(0, p, isSwitch(p) ? 1.0f : 0.05f * static_cast<float>(p));
    auto& panel = page.open();
    for (int p = MasterFxViewController::kFirstParameter; p <= MasterFxViewController::kLastParameter; ++p) {
        const auto control = panel.control(p);
        ASSERT_NE(control, nullptr) << p;
        EXPECT_NEAR(control->value(), page.bridge.GetMasterParam(0, p), 1e-4) << p;
    }

    // Touches write their parameter at track 0: a switch flips, a knob follows a drag.
    for (int p = MasterFxViewController::kFirstParameter; p <= MasterFxViewController::kLastParameter; ++p) {
        const auto control = panel.control(p);
        if (isSwitch(p)) {
            page.tap(*control);
            EXPECT_EQ(control->value(), 0.0f) << p;
        } else {
            const float before = control->value();
            page.dragUp(*control, 20);
            // From the frame under the finger, 2 points a frame of 64.
            EXPECT_NEAR(control->value(), (std::floor(before * 63.0f) + 10.0f) / 63.0f, 1e-4) << p;
        }
        EXPECT_NEAR(page.bridge.GetMasterParam(0, p), control->value(), 1e-4) << p;
    }

    // A double tap puts a knob at its factory value; a switch only flips twice.
    for (int p = MasterFxViewController::kFirstParameter; p <= MasterFxViewController::kLastParameter; ++p) {
        const auto control = panel.control(p);
        const float before = control->value();
        page.tap(*control, 2);
        page.host.advance(1.0);
        const float expected = isSwitch(p) ? before : page.bridge.GetMasterFactoryParam(p);
        EXPECT_NEAR(control->value(), expected, 1e-4) << p;
        EXPECT_NEAR(page.bridge.GetMasterParam(0, p), expected, 1e-4) << p;
    }
    for (int p : kSwitches)
        EXPECT_EQ(std::dynamic_pointer_cast<UXKnob>(panel.control(p)), nullptr);
}

TEST(MasterFxPage, TheCompressorMetersFollowTheChainOnlyWhileThePageShows)
{
    PhonePage page;
    auto& panel = page.open();
    page.bridge.SetMasterParam(0, 12, 1.0f); // compressor on
    page.bridge.SetMasterParam(0, 13, 1.0f); // most compression
    page.renderLoud(0.9f, 4);
    const float reduction = page.bridge.GetMasterCompressorMeterGR(), level = page.bridge.GetMasterCompressorMeterOut();
    ASSERT_LT(reduction, 0.9f) << "a loud sine is compressed";
    ASSERT_GT(level, 0.0f);

    panel.masterFxVisible(true);
    EXPECT_TRUE(panel.isMeterTimerRunning());
    page.host.advance(0.5 * MasterFxViewController::kMeterSeconds);
    EXPECT_NE(panel.compressorMeterGR->value(), 1.0f - reduction) << "not before the first 1/15 s";
    page.host.advance(0.6 * MasterFxViewController::kMeterSeconds);
    EXPECT_NEAR(panel.compressorMeterGR->value(), 1.0f - reduction, 1e-4);
    EXPECT_NEAR(panel.compressorMeterOut->value(), level, 1e-4);

    panel.masterFxVisible(false);
    EXPECT_FALSE(panel.isMeterTimerRunning());
    page.renderLoud(0.0f, 4);
    ASSERT_NE(page.bridge.GetMasterCompressorMeterOut(), level);
    page.host.advance(1.0);
    EXPECT_NEAR(panel.compressorMeterOut->value(), level, 1e-4) << "hidden, the meters rest";
}

TEST(MasterFxPage, TheFourInchScreenGetsItsBackgroundAndMovesTheSectionsDown)
{
    PhonePage page;
    auto& normal = page.open();
    const std::pair<View::Ptr, float> views[] = {{normal.reverbOn, 3},      {normal.reverbSectionView, 18},
                                                 {normal.eqOn, 30},         {normal.eqSectionView, 53},
                                                 {normal.compressorOn, 62}, {normal.compressorSectionView, 79}};
    std::vector<float> tops;
    for (const auto& [view, offset] : views)
        tops.push_back(view->frame().minY());
    auto& tall = page.open(true);
    const View::Ptr moved[] = {tall.reverbOn,      tall.reverbSectionView, tall.eqOn,
                               tall.eqSectionView, tall.compressorOn,      tall.compressorSectionView};
    for (std::size_t i = 0; i < std::size(moved); ++i)
        EXPECT_FLOAT_EQ(moved[i]->frame().minY(), tops[i] + views[i].second) << i;
    EXPECT_EQ(tall.background->image().body(), UXImagesPool::shared().imageNamed("MasterBack4Inch.png").body());
    EXPECT_NE(normal.background->image().body(), tall.background->image().body());
}

// The main screen makes the phone page on a tablet too, from the tablet's layout, which
// names the tablet panel as its owner: the page loads it without a fault, keeps only the
// outlets it shares and leaves the tablet's EQ switch, another parameter there, alone.
TEST(MasterFxPage, OnATabletThePageLoadsTheTabletLayoutAndIgnoresWhatItLacks)
{
    MasterFxTest::PanelFixture pad(true);
    pad.bridge.SetMasterParam(0, 8, 1.0f); // the first send's output on the eight-track chain
    auto panel = std::make_shared<MasterFxViewController>(true);
    pad.host.window().addSubview(panel->view());
    EXPECT_EQ(panel->view()->bounds().size, (Size{1024, 300}));
    EXPECT_EQ(panel->reverbOn, nullptr);
    EXPECT_EQ(panel->compressorMeterGR, nullptr);
    ASSERT_NE(panel->eqOn, nullptr);
    EXPECT_EQ(panel->eqOn->value(), 0.0f) << "not loaded from another parameter";
    panel->loadCurrentParams();
    panel->animationUpdate();
    pad.tap(*panel->eqOn);
    EXPECT_EQ(pad.bridge.GetMasterParam(0, 8), 1.0f);
}

TEST(MasterFxPage, AStoredPositionOffTheScaleLoadsAtTheNearerEnd)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& [stored, shown] :
         {std::pair{nan, 0.0f}, std::pair{-0.5f, 0.0f}, std::pair{3.0f, 1.0f}, std::pair{0.25f, 0.25f}})
        EXPECT_EQ(masterControlPosition(stored), shown) << stored;
}

} // namespace

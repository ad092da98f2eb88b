// The tools panel's door to the full tuner: the tuner opens inside the panel with its footer
// at the foot of the screen (phone) or of the popover (tablet), the door is shut in the
// branded editions, leaving the panel gives the basic tuner back, switched off, and every
// text on the tuner reads whole.

#include "ToolsPanelScreen.h"

#include "Application/Sources/Pitchwise/PitchwiseLiveViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseSettingsViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseStudioViewController.h"
#include "Application/Sources/Pitchwise/PitchwiseViewController.h"

namespace {

using ToolsTest::Screen;

TEST(ToolsFullTuner, TheLauncherOpensTheTunerInThePanelWithItsFooterAtTheFoot)
{
    const struct {
        const char* model;
        Platform::UI::Rect view, footer;
        bool footerInPanel;
    } cases[] = {{"phone", {0, 0, 320, 457}, {0, 568 - 32, 320, 32}, false},
                 {"phone35", {0, 0, 320, 369}, {0, 480 - 32, 320, 32}, false},
                 {"pad", {0, 44, 320, 443 - 76}, {0, 443 - 32, 320, 32}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        Screen screen(c.model);
        auto& tools = screen.open();
        const std::size_t before = screen.engine.calls.size();
        screen.touch(tools.pitchwiseButton);
        auto& tuner = *tools.pitchwise();
        EXPECT_EQ(tuner.view()->superview(), tools.view());
        EXPECT_EQ(tuner.view()->frame(), c.view);
        ASSERT_NE(tuner.footerView, nullptr);
        EXPECT_EQ(tuner.footerView->frame(), c.footer);
        EXPECT_EQ(tuner.footerView->superview(), c.footerInPanel ? tools.view() : screen.main->view());
        EXPECT_EQ(screen.callsFrom(before).front(), "setTunerActive 1");
        ASSERT_TRUE(tuner.livePanel()->isViewLoaded()) << "the live page shows at once";
        EXPECT_NE(tuner.livePanel()->view()->window(), nullptr) << "the live page shows at once";
        EXPECT_EQ(tools.tunerActive->value(), 1.0f) << "the panel's switch follows the full tuner";
        EXPECT_EQ(screen.main->mini.tunerSwitch->value(), 1.0f);
        tools.pitchwise()->closePressed(nullptr);
        EXPECT_EQ(tuner.view()->superview(), nullptr);
        EXPECT_EQ(tools.tunerActive->value(), 0.0f);
    }
}

// What a newcomer reads on the full tuner: the tablet's title names it while it shows, and
// on each of its pages every caption and readout fits its frame and none is a placeholder.
TEST(ToolsFullTuner, ItsTitleAndEveryTextOnItsPagesReadWhole)
{
    for (const char* model : {"pad", "phone", "phone35"}) {
        SCOPED_TRACE(model);
        Screen screen(model);
        auto& tools = screen.open();
        screen.touch(tools.pitchwiseButton);
        auto& tuner = *tools.pitchwise();
        if (std::string(model) == "pad") {
            ASSERT_NE(tools.titleLabel, nullptr);
            EXPECT_EQ(tools.titleLabel->text(), ToolsViewController::kTunerTitle);
        }
        const auto check = [](const char* page, const Platform::UI::View::Ptr& root) {
            SCOPED_TRACE(page);
            std::vector<Platform::UI::View::Ptr> open{root};
            while (!open.empty()) {
                const auto view = open.back();
                open.pop_back();
                open.insert(open.end(), view->subviews().begin(), view->subviews().end());
                const auto* label = dynamic_cast<const Platform::UI::Label*>(view.get());
                if (!label || label->text().empty())
                    continue;
                EXPECT_NE(label->text(), "Label") << "a placeholder";
                EXPECT_LE(label->font().widthOf(label->text()), label->bounds().width() + 0.5f)
                    << "\"" << label->text() << "\" is cut";
            }
        };
        tuner.setStudioMode();
        check("studio", tuner.studioPanel()->view());
        tuner.displaySettings();
        check("settings", tuner.settingsPanel()->view());
        tuner.setLiveMode();
        check("live", tuner.livePanel()->view());
        screen.host.render(std::string("full-tuner-") + model);
        tuner.closePressed(nullptr);
        if (tools.titleLabel) {
            EXPECT_EQ(tools.titleLabel->text(), ToolsViewController::kTitle);
        }
    }
}

TEST(ToolsFullTuner, TheLauncherShowsOnlyInTheStandardEdition)
{
    const struct {
        const char* model;
        const char* edition;
        bool shown;
    } cases[] = {{"phone", "tonewellfull", true},         {"phone", "tonewellle", true},
                 {"pad", "tonewellpadfree", true},        {"phone", "tonewelldravelfull", false},
                 {"pad", "tonewellbrekkapadfull", false}, {"phone", "tonewellveshuvaskeldfull", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        Screen screen(c.model, c.edition);
        EXPECT_EQ(!screen.open().pitchwiseButton->isHidden(), c.shown);
    }
}

TEST(ToolsFullTuner, LeavingThePanelSwitchesTheBasicTunerOffAndGivesItBack)
{
    for (const char* model : {"phone", "pad"}) {
        SCOPED_TRACE(model);
        Screen screen(model);
        auto& tools = screen.open();
        tools.tunerRemoteTrigger();
        std::size_t before = screen.engine.calls.size();
        tools.viewInPopoverDidHide();
        EXPECT_EQ(screen.callsFrom(before), (std::vector<std::string>{"setTunerActive 0", "bypassBasicTuner 0"}));
        EXPECT_FALSE(tools.isReadoutRunning());
        EXPECT_EQ(screen.main->helpTipsAsked, screen.tablet ? 1 : 0);

        // A phone's page with the full tuner open: its footer goes and comes with the page,
        // and the basic tuner is bypassed only while the page shows.
        screen.touch(tools.pitchwiseButton);
        before = screen.engine.calls.size();
        tools.toolsVisible(false);
        EXPECT_TRUE(tools.pitchwise()->footerView->isHidden());
        auto calls = screen.callsFrom(before);
        EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
                  (std::vector<std::string>{"bypassBasicTuner 1", "bypassBasicTuner 0"}));
        before = screen.engine.calls.size();
        tools.toolsVisible(true);
        EXPECT_FALSE(tools.pitchwise()->footerView->isHidden());
        EXPECT_EQ(screen.callsFrom(before).back(), "bypassBasicTuner 1");
        tools.pitchwise()->closePressed(nullptr);
    }
}

} // namespace

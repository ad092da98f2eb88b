/*
 * Opens and closes the external control panel on a tablet, where it is a popover, and on a phone,
 * where its view is laid into the main screen. A panel is opened from a switch and ended by
 * close(), by a posted notice or by a touch outside. After each step the tests read back the
 * switch's value, the popover and the main screen's footer flag, which have to agree with
 * isOpen().
 */
#include "Application/Sources/ExternalControl/Pages/ExternalControlViewController.h"

#include "ExternalControlScreen.h"

using namespace Platform::UI;
using ExternalControlTest::ExternalControlScreen;

namespace {

// The base class is constructed before the member, so makeShell(tablet) runs when the screen is
// already complete, and the shell member is destroyed before that screen.
struct Shell : ExternalControlScreen {
    explicit Shell(bool tablet) : ExternalControlScreen(tablet), shell(makeShell(tablet)) {}
    std::shared_ptr<ExternalControlViewController> shell;
};

} // namespace

TEST(ExternalControlShell, ATabletShowsAGreyPopoverBesideTheSwitchAndASecondOpenChangesNothing)
{
    Shell screen(true);
    screen.shell->open(screen.midiSwitch);
    const auto popover = screen.shell->popover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(popover->popoverContentSize(), (Size{320, 513}));
    EXPECT_EQ(popover->backgroundColor(), Color::white(0.333f, 0.8f));
    EXPECT_TRUE(screen.shell->isOpen());
    EXPECT_EQ(screen.midiSwitch->value(), 1);
    // Kept so that the second open, which comes from another switch, can be shown not to move the
    // popover.
    const Rect box = popover->frame();

    auto other = std::make_shared<UXSwitch>();
    screen.shell->open(other);
    EXPECT_EQ(screen.shell->popover(), popover) << "a visible popover stays";
    EXPECT_EQ(popover->frame(), box);
    EXPECT_TRUE(screen.shell->isOpen());
    EXPECT_EQ(other->value(), 0) << "the first caller stays the caller";

    screen.shell->close();
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_FALSE(screen.shell->isOpen());
    EXPECT_EQ(screen.midiSwitch->value(), 0);
}

TEST(ExternalControlShell, TheSubPagesNoticesCloseAndReopenItFromTheFirstCaller)
{
    Shell screen(true);
    screen.shell->open(screen.midiSwitch);
    auto& notices = screen.engine.notices;
    notices.Post(ExternalControlViewController::kCloseNotification, &notices);
    EXPECT_FALSE(screen.shell->isOpen());
    EXPECT_EQ(screen.shell->popover(), nullptr) << "the popover is let go";
    EXPECT_EQ(screen.midiSwitch->value(), 0);

    // This notice names no switch, so midiSwitch can light up again only if the shell remembered
    // its caller across the close.
    notices.Post(ExternalControlViewController::kOpenNotification, nullptr);
    EXPECT_TRUE(screen.shell->isOpen());
    EXPECT_TRUE(screen.shell->popover()->isPopoverVisible());
    EXPECT_EQ(screen.midiSwitch->value(), 1) << "reopened from the switch that opened it";
    EXPECT_EQ(screen.shell->navigationController()->topViewController(), screen.shell->rootViewController());
}

TEST(ExternalControlShell, ATouchOutsideThePopoverClosesItUnlightsTheSwitchAndOffersTheTips)
{
    Shell screen(true);
    screen.shell->open(screen.midiSwitch);
    const Rect box = screen.shell->popover()->frame();
    // The point depends on where the popover landed: a left edge at 200 gives x = 50, while one at
    // 80 gives x = 1000, well past a box 320 wide that ends at 400. The assert stops the test if
    // the point is inside after all.
    const Point outside{box.minX() > 100 ? 50.0f : 1000.0f, 50};
    ASSERT_FALSE(box.contains(outside));
    screen.tapAt(outside);
    EXPECT_FALSE(screen.shell->isOpen());
    EXPECT_EQ(screen.shell->popover(), nullptr) << "the popover is let go";
    EXPECT_EQ(screen.midiSwitch->value(), 0);
    EXPECT_EQ(screen.main->helpTipsAsked, 1);
}

TEST(ExternalControlShell, APhoneLaysThePageBetweenStatusBarAndFooterAndHidesThePlayersFooterMeanwhile)
{
    Shell screen(false);
    const Rect mainBounds = screen.main->view()->bounds();
    screen.shell->open(screen.midiSwitch);
    EXPECT_EQ(screen.shell->view()->superview(), screen.main->view());
    // The page starts 22 points down and is 55 shorter than the main view. With a main view 568
    // high it is 513 high and ends at 535, which leaves 33 points below it.
    EXPECT_EQ(screen.shell->view()->frame(), (Rect{0, 22, mainBounds.width(), mainBounds.height() - 55}));
    EXPECT_TRUE(screen.main->playerFooterHidden);
    EXPECT_EQ(screen.midiSwitch->value(), 1);
    EXPECT_EQ(screen.shell->navigationController()->view()->frame().size, screen.shell->view()->bounds().size);

    screen.shell->close();
    EXPECT_EQ(screen.shell->view()->superview(), nullptr);
    EXPECT_FALSE(screen.main->playerFooterHidden);
    EXPECT_EQ(screen.midiSwitch->value(), 0);
    EXPECT_FALSE(screen.shell->isOpen());
}

TEST(ExternalControlShell, ClosingBeforeAnyOpeningAndNoticesWithStrangeObjectsChangeNothing)
{
    for (bool tablet : {true, false}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        Shell screen(tablet);
        // Closing an open phone panel clears this flag, so it is raised by hand here: a close()
        // that did its clearing without an opening would be noticed.
        screen.main->playerFooterHidden = true; // another panel holds the footer
        screen.shell->close();
        EXPECT_FALSE(screen.shell->isOpen());
        EXPECT_TRUE(screen.main->playerFooterHidden) << "a closed panel leaves the footer alone";
        screen.main->playerFooterHidden = false;
        int strange = 7;
        // The flag is down again by now, so this part would notice a foreign object's notice that
        // raised it or opened the panel.
        screen.engine.notices.Post(ExternalControlViewController::kCloseNotification, &strange);
        EXPECT_FALSE(screen.shell->isOpen());
        EXPECT_FALSE(screen.main->playerFooterHidden);
    }
}

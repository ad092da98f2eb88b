/*
 * Drives a popover panel on a simulated phone or pad and checks what can be seen from outside: the
 * order of its hooks, the popover object, the opener's value and the frames. On the phone the
 * panel's own view is shown and hidden within the call. On the pad the popover comes after a
 * delay, so those tests advance the host's clock before they look. The bench joins main view,
 * opener and notice centre to the panel before the first show. Later tests send a rotation notice,
 * or hold the popover open with a task that shows progress inside it.
 */
#include "Application/Sources/Panels/PopoverInMainView.h"
#include "Application/Sources/Panels/UserInterfaceTask.h"
#include "MTK/Nxux/Widgets/UXTouchMask.h"
#include "Platform/UI/Views/Window.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeMainViewController.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

// Puts every hook into one list in call order, so a test can compare the whole sequence and see
// where the visibility change falls among the will and did hooks. The overrides do not call the
// base versions.
class HookedPanel final : public PopoverInMainView {
public:
    std::vector<std::string> hooks;
    void viewInPopoverWillShow() override { hooks.emplace_back("will-show"); }
    void viewInPopoverDidShow() override { hooks.emplace_back("did-show"); }
    void viewInPopoverWillHide() override { hooks.emplace_back("will-hide"); }
    void viewInPopoverDidHide() override { hooks.emplace_back("did-hide"); }
    void viewAsPopoverVisibilityChanged(bool visible) override
    {
        hooks.emplace_back(visible ? "visible" : "invisible");
    }
};

// Member order matters: the notice centre is declared before the host because the host is given
// its address, and members are destroyed in reverse, so panel, opener and main controller
// references are dropped before the window goes. The constructor body runs after all of them
// exist, including those with default initialisers below it.
struct PanelBench {
    explicit PanelBench(const std::string& model) : host(model, &notices)
    {
        host.window().addSubview(main->view());
        main->view()->addSubview(opener);
        panel->setMainViewController(main);
        panel->setNotificationCenter(&notices);
        // Starts switched on, so that a value of 0 after closing proves the popover reset its
        // opener.
        opener->setValue(1);
    }
    Platform::NotificationCenter notices;
    TestSupport::UI::Host host;
    std::shared_ptr<TestSupport::UI::FakeMainViewController> main =
        std::make_shared<TestSupport::UI::FakeMainViewController>();
    std::shared_ptr<UXButton> opener = std::make_shared<UXButton>();
    std::shared_ptr<HookedPanel> panel = std::make_shared<HookedPanel>();
};

} // namespace

TEST(PopoverInMainView, OnAPhoneThePanelIsUnhiddenAndHiddenInPlace)
{
    PanelBench bench("phone");
    // Hidden first, so that the show has something to change.
    bench.panel->view()->setHidden(true);
    bench.panel->showViewAsPopover(bench.opener);
    EXPECT_FALSE(bench.panel->view()->isHidden());
    bench.panel->hideViewAsPopover();
    EXPECT_TRUE(bench.panel->view()->isHidden());
    // The order is not symmetrical: "visible" follows did-show, but "invisible" falls between
    // will-hide and did-hide.
    EXPECT_EQ(bench.panel->hooks,
              (std::vector<std::string>{"will-show", "did-show", "visible", "will-hide", "invisible", "did-hide"}));
    EXPECT_FALSE(bench.panel->popover());
    EXPECT_FALSE(bench.panel->popoverOpener());
}

TEST(PopoverInMainView, OnATabletThePopoverComesATenthLaterFromItsOpenerAndAnOutsideTapClosesIt)
{
    PanelBench bench("pad");
    bench.opener->setFrame({900, 700, 60, 40});
    bench.panel->showViewAsPopover(bench.opener);
    bench.host.advance(0.05);
    bench.panel->showViewAsPopover(bench.opener); // a second show before the first ran
    EXPECT_FALSE(bench.panel->popover());
    // Now 0.11 s after the first show but only 0.06 s after the second. A delay restarted by the
    // second show would end at 0.15 s, so finding a popover here shows that the first request
    // still counts.
    bench.host.advance(0.06);
    const auto popover = bench.panel->popover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(popover->popoverContentSize(), (Size{320, 395}));
    EXPECT_EQ(bench.panel->popoverOpener(), bench.opener);
    // At 0.31 s a separate request from the second show would have run too. The same popover and a
    // single set of show hooks prove that it did not.
    bench.host.advance(0.2);
    EXPECT_EQ(bench.panel->popover(), popover); // the second show made no other
    EXPECT_EQ(bench.panel->hooks, (std::vector<std::string>{"will-show", "did-show", "visible"}));

    bench.host.tap({20, 20}); // outside the popover
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_FALSE(bench.panel->popover());
    EXPECT_EQ(bench.opener->value(), 0.0f);
    EXPECT_EQ(bench.panel->hooks.back(), "did-hide");
}

TEST(PopoverInMainView, ThePopoverIsDarkGreyAndAsLargeAsThePanelAsks)
{
    // Overrides the size alone, so the second case shows that the popover takes its size from the
    // panel and not from a constant.
    class WidePanel final : public PopoverInMainView {
    public:
        Size popoverContentSize() const override { return {500, 300}; }
    };
    const struct {
        std::shared_ptr<PopoverInMainView> panel;
        Size size;
    } cases[] = {{std::make_shared<HookedPanel>(), {320, 395}}, {std::make_shared<WidePanel>(), {500, 300}}};
    for (const auto& c : cases) {
        PanelBench bench("pad");
        bench.opener->setFrame({900, 700, 60, 40});
        // The case's panel is used in place of the bench's own, so it has to be given this bench's
        // main controller before it can be shown.
        c.panel->setMainViewController(bench.main);
        c.panel->showViewAsPopover(bench.opener);
        bench.host.advance(0.2);
        const auto popover = c.panel->popover();
        ASSERT_TRUE(popover);
        EXPECT_EQ(popover->backgroundColor(), Color::white(1.0f / 3, 0.8f));
        EXPECT_EQ(popover->popoverContentSize(), c.size);
        // The frame is as large as the content: nothing is added around it for a border or an
        // arrow.
        EXPECT_EQ(popover->frame().size, c.size);
        EXPECT_EQ(c.panel->preferredContentSize(), c.size);
        // The panel outlives this bench's window: take its popover down before the window goes.
        c.panel->hideViewAsPopover();
    }
}

TEST(PopoverInMainView, ATurnTakesThePopoverAwayAndBringsItBackOnTheSameOpenerASecondLater)
{
    PanelBench bench("pad");
    bench.opener->setFrame({900, 700, 60, 40});
    bench.panel->showViewAsPopover(bench.opener);
    bench.host.advance(0.2);
    const auto popover = bench.panel->popover();
    ASSERT_TRUE(popover && popover->isPopoverVisible());
    // Kept from before the turn: coming back on the same opener must give exactly this frame
    // again.
    const Rect shownAt = popover->frame();

    // The notice is posted by hand and the window keeps its size, so the frame can be compared
    // afterwards. The panel hears it through the centre the bench gave it.
    bench.notices.Post(Window::kWillRotateNotice);
    EXPECT_FALSE(popover->isPopoverVisible());
    bench.host.advance(0.99);
    EXPECT_FALSE(popover->isPopoverVisible());
    // 1.01 s after the notice, where 0.99 s was still too early. The check uses the pointer taken
    // before the turn, so it is the same popover object that returns and not a new one.
    bench.host.advance(0.02);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(popover->frame(), shownAt);
    EXPECT_EQ(bench.panel->popoverOpener(), bench.opener);

    // Once hidden, a turn brings nothing back.
    bench.panel->hideViewAsPopover();
    bench.notices.Post(Window::kWillRotateNotice);
    // Well past the one second after which a popover that was showing would have come back.
    bench.host.advance(1.5);
    EXPECT_FALSE(popover->isPopoverVisible());
}

TEST(PopoverInMainView, ATaskOverAPopoverPanelKeepsItsProgressInsideAndThePopoverCannotBeTappedAway)
{
    PanelBench bench("pad");
    // The task's touch mask needs a main view to go into, so this comes before the task opens.
    UXTouchMask::assignMainViewController(bench.main);
    bench.opener->setFrame({900, 700, 60, 40});
    bench.panel->showViewAsPopover(bench.opener);
    bench.host.advance(0.2);
    const auto popover = bench.panel->popover();
    ASSERT_TRUE(popover);

    // Declared ahead of the task, so it is still alive when the task closes and is destroyed.
    TestSupport::UI::FakeAppEngine engine;
    auto progress = std::make_shared<UserInterfaceTaskViewController>();
    {
        UserInterfaceTask task(bench.panel, progress);
        task.openProgressView();
        // For a panel in a popover the progress goes into the panel's own view. For a plain
        // parent, as in the task tests, it goes into the main view above the mask.
        EXPECT_EQ(progress->view()->superview(), bench.panel->view());
        // The same tap closes an ordinary popover; here it has to be ignored while the progress is
        // open.
        bench.host.tap({20, 20}); // outside the popover
        EXPECT_TRUE(popover->isPopoverVisible());
        task.closeProgressView();
    }
    EXPECT_EQ(progress->view()->superview(), nullptr);
    // The panel answers outside taps again.
    bench.host.tap({20, 20});
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(bench.opener->value(), 0.0f);
}

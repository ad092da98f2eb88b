/*
 * One shared mask is laid over the main view, or over another view, and swallows the touches meant
 * for what lies beneath. The tests tap a button before, during and after the mask and count its
 * presses. The mask and the main controller are reached through static functions, so their state
 * outlives a single test. For that reason each bench assigns its own controller and dismisses the
 * mask when it ends.
 */
#include "MTK/Nxux/Widgets/UXTouchMask.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Support/UI/FakeMainViewController.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

struct Pressed : Responder {
    // This name matches the class registered below, where the button's action name "press" is tied
    // to the method.
    std::string className() const override { return "UXTouchMaskTestTarget"; }
    int presses = 0;
    void press(Control*) { ++presses; }
};

struct MaskBench {
    MaskBench()
    {
        host.window().addSubview(main->view());
        UXTouchMask::assignMainViewController(main);
        auto& registry = ClassRegistry::shared();
        registry.defineClass("UXTouchMaskTestTarget", "Responder");
        registry.addAction<Pressed>("UXTouchMaskTestTarget", "press", &Pressed::press);
        main->view()->addSubview(button);
        button->addTarget(target, "press", kTouchUpInside);
    }
    // The destructor's body runs before the members go, so the mask leaves the main view while
    // that view still exists, and the next test starts without one.
    ~MaskBench() { UXTouchMask::dismiss(); }

    TestSupport::UI::Host host{"pad"};
    // The main view keeps its upright frame while the tablet is held in landscape.
    std::shared_ptr<TestSupport::UI::FakeMainViewController> main =
        std::make_shared<TestSupport::UI::FakeMainViewController>(Rect{0, 0, 768, 1024});
    std::shared_ptr<Button> button = Button::make({100, 100, 80, 40});
    std::shared_ptr<Pressed> target = std::make_shared<Pressed>();
};

} // namespace

TEST(UXTouchMask, TheMaskSwallowsTouchesExceptOnViewsLiftedAboveIt)
{
    MaskBench bench;
    // This tap shows that the button works without a mask, so the missing press later can only
    // come from the mask.
    bench.host.tap({140, 120});
    ASSERT_EQ(bench.target->presses, 1);

    const auto mask = UXTouchMask::presentInMainView();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->backgroundColor(), Color::rgba(0, 0, 0));
    EXPECT_FLOAT_EQ(mask->alpha(), 0.55f);
    EXPECT_EQ(mask->frame(), (Rect{0, 0, 1024, 768})); // turned to cover the landscape interface
    bench.host.tap({140, 120});
    EXPECT_EQ(bench.target->presses, 1); // under the mask

    // A view of a panel lifted above the mask, where it was on screen, takes touches again.
    auto panel = View::make({300, 200, 400, 300});
    bench.main->view()->addSubview(panel);
    auto lifted = Button::make({20, 30, 80, 40});
    lifted->addTarget(bench.target, "press", kTouchUpInside);
    UXTouchMask::addViewToMain(lifted, panel);
    EXPECT_EQ(lifted->superview(), bench.main->view());
    // The button keeps its size and takes the panel's origin. Its own (20, 30) is not added, and
    // the tap below hits the middle of the new frame.
    EXPECT_EQ(lifted->frame(), (Rect{300, 200, 80, 40}));
    bench.host.tap({340, 220});
    EXPECT_EQ(bench.target->presses, 2);

    UXTouchMask::dismiss();
    EXPECT_FALSE(mask->superview());
    bench.host.tap({140, 120});
    EXPECT_EQ(bench.target->presses, 3);
}

TEST(UXTouchMask, ThereIsOneMaskMovedBetweenViewsAndItRefusesToDismissAPopover)
{
    MaskBench bench;
    const auto first = UXTouchMask::presentInMainView();
    auto other = View::make({50, 60, 200, 100});
    bench.main->view()->addSubview(other);
    const auto moved = UXTouchMask::presentInView(other);
    EXPECT_EQ(moved, first);
    EXPECT_EQ(moved->superview(), other);
    EXPECT_EQ(moved->frame(), (Rect{50, 60, 200, 100}));
    // The frame is used only when a mask has to be made; one that exists keeps its place.
    EXPECT_EQ(UXTouchMask::sharedMaskWithFrame({0, 0, 1, 1})->frame(), (Rect{50, 60, 200, 100}));

    auto popover = PopoverController::make(std::make_shared<ViewController>());
    EXPECT_FALSE(moved->popoverControllerShouldDismissPopover(*popover));

    // After a dismiss the next request makes a new mask.
    UXTouchMask::dismiss();
    // The test still holds the first mask, so its address cannot be used again and the comparison
    // is sound.
    EXPECT_NE(UXTouchMask::sharedMask(), first);
}

TEST(UXTouchMask, WithoutAMainScreenNothingIsPresented)
{
    UXTouchMask::dismiss();
    {
        // The controller dies at the end of this block. The mask then finds no main screen and
        // returns an empty pointer instead of presenting itself.
        auto gone = std::make_shared<TestSupport::UI::FakeMainViewController>();
        UXTouchMask::assignMainViewController(gone);
    }
    EXPECT_FALSE(UXTouchMask::presentInMainView());
}

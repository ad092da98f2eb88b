/*
 * Checks how view controllers pass on appearance, rotation, loading, memory warnings and modal
 * presentation. The controllers of one test write to one shared log, so comparing it with an
 * expected list checks the order between controllers as well as the calls themselves. The log is
 * cleared between phases, so that each comparison sees only the calls of the step before it. Where
 * a slide is animated, the test moves the host's clock by hand.
 */
#include "Platform/UI/Views/ViewController.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

// Writes every appearance, rotation and load call into a log shared by a family.
class LoggingController : public ViewController {
public:
    LoggingController(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    void viewDidLoad() override { log_.push_back(name_ + " load"); }
    void viewWillAppear(bool) override { log_.push_back(name_ + " willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + " didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + " willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + " didDisappear"); }
    void willRotateToInterfaceOrientation(InterfaceOrientation, double) override
    {
        log_.push_back(name_ + " willRotate");
    }
    void didRotateFromInterfaceOrientation(InterfaceOrientation) override { log_.push_back(name_ + " didRotate"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A root with one child whose view is inside the root's view and one whose view is not.
struct Family {
    TestSupport::UI::Host host{"pad"};
    std::vector<std::string> log;
    std::shared_ptr<LoggingController> root = std::make_shared<LoggingController>("root", log);
    std::shared_ptr<LoggingController> shown = std::make_shared<LoggingController>("shown", log);
    std::shared_ptr<LoggingController> hidden = std::make_shared<LoggingController>("hidden", log);

    Family()
    {
        root->addChildViewController(shown);
        root->addChildViewController(hidden);
        root->view()->addSubview(shown->view());
        // Asking for the view loads it, although it joins no superview; without this the hidden
        // controller would have nothing for a memory warning to drop.
        hidden->view();
        log.clear();
    }
};

} // namespace

TEST(ViewController, ChildrenShownInTheViewGetAppearanceAndRotationAfterTheirParent)
{
    Family f;
    f.host.setRoot(f.root);
    // The hidden child has a loaded view but no line here: being a child is not enough, its view
    // must be in the shown tree.
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"root willAppear", "shown willAppear", "root didAppear", "shown didAppear"}));
    f.log.clear();
    ASSERT_TRUE(f.host.window().rotateTo(InterfaceOrientation::Portrait, 0.4));
    // Both didRotate lines are expected as soon as rotateTo returns, with no advance of the clock,
    // although the turn is given 0.4 seconds.
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"root willRotate", "shown willRotate", "root didRotate", "shown didRotate"}));
    EXPECT_EQ(f.shown->interfaceOrientation(), InterfaceOrientation::Portrait);
    f.shown->removeFromParentViewController();
    EXPECT_EQ(f.root->childViewControllers().size(), 1u);
    EXPECT_FALSE(f.shown->parentViewController());
}

TEST(ViewController, ADroppedViewLoadsAgainAndAMemoryWarningDropsOnlyViewsOffScreen)
{
    Family f;
    f.host.setRoot(f.root);
    // The warning is sent to the root alone and has to travel to the children; only the hidden
    // one's view is in no window.
    f.root->sendMemoryWarning();
    EXPECT_TRUE(f.root->isViewLoaded());
    EXPECT_TRUE(f.shown->isViewLoaded());
    EXPECT_FALSE(f.hidden->isViewLoaded());
    // Holding the old view keeps its address from being reused, so the inequality below proves a
    // new object; it also lets the test see that the old view has let go of its controller.
    const View::Ptr before = f.root->view();
    f.root->setView(nullptr);
    EXPECT_FALSE(f.root->isViewLoaded());
    EXPECT_FALSE(before->viewController());
    f.log.clear();
    EXPECT_NE(f.root->view(), before);
    EXPECT_EQ(f.log, std::vector<std::string>{"root load"});
}

TEST(ViewController, PresentingSlidesTheViewUpOverTheModalTimeAndDismissingTakesItAway)
{
    const struct {
        const char* model;
        ModalPresentationStyle style;
        // The form sheet is centred on the pad: (1024 - 540) / 2 = 242 and (768 - 620) / 2 = 74.
        // On the phone the same style fills the screen.
        Rect place;
        bool coversPresenter;
    } cases[] = {
        {"pad", ModalPresentationStyle::FullScreen, Rect(0, 0, 1024, 768), true},
        {"pad", ModalPresentationStyle::FormSheet, Rect(242, 74, 540, 620), false},
        {"phone", ModalPresentationStyle::FormSheet, Rect(0, 0, 320, 568), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) +
                     (c.style == ModalPresentationStyle::FormSheet ? " form sheet" : " full screen"));
        TestSupport::UI::Host host(c.model);
        std::vector<std::string> log;
        auto root = std::make_shared<LoggingController>("root", log);
        auto sheet = std::make_shared<LoggingController>("sheet", log);
        sheet->setModalPresentationStyle(c.style);
        host.setRoot(root);
        log.clear();
        bool presented = false;
        root->presentViewController(sheet, true, [&] { presented = true; });
        EXPECT_EQ(root->presentedViewController(), sheet);
        EXPECT_EQ(sheet->presentingViewController(), root);
        // The frame is the final place at once, before the clock has moved, even though the slide
        // is still to run.
        EXPECT_EQ(sheet->view()->frame(), c.place);
        // The completion must fall between 0.29 and 0.31 seconds, which brackets the modal time
        // without fixing the exact moment.
        host.advance(0.29);
        EXPECT_FALSE(presented);
        host.advance(0.02);
        EXPECT_TRUE(presented);
        std::vector<std::string> expected = {"sheet load", "sheet willAppear"};
        // A presenter left partly in view, as behind the pad's form sheet, gets no disappearance
        // calls.
        if (c.coversPresenter)
            expected.push_back("root willDisappear");
        expected.push_back("sheet didAppear");
        if (c.coversPresenter)
            expected.push_back("root didDisappear");
        EXPECT_EQ(log, expected);

        // The sheet is what a touch in its middle reaches; outside it the dimming takes it.
        const Point middle = sheet->view()->convertPointTo({c.place.size.width / 2, c.place.size.height / 2}, nullptr);
        EXPECT_TRUE(host.window().hitTest(middle)->isDescendantOf(sheet->view().get()));
        EXPECT_FALSE(host.window().hitTest({2, 2})->isDescendantOf(root->view().get()));

        log.clear();
        bool dismissed = false;
        sheet->dismissViewController(false, [&] { dismissed = true; });
        // Without animation the completion runs inside the call, so no clock advance is needed.
        EXPECT_TRUE(dismissed);
        EXPECT_FALSE(root->presentedViewController());
        EXPECT_FALSE(sheet->view()->window());
        EXPECT_TRUE(host.window().hitTest({2, 2})->isDescendantOf(root->view().get()));
        EXPECT_EQ(log.front(), "sheet willDisappear");
        // A covered presenter gets two appearance calls besides the sheet's two; an uncovered one
        // gets none.
        EXPECT_EQ(log.size(), c.coversPresenter ? 4u : 2u);
    }
}

TEST(ViewController, APresentedSheetTurnsWithTheInterfaceAndStaysCentred)
{
    TestSupport::UI::Host host("pad");
    std::vector<std::string> log;
    auto root = std::make_shared<LoggingController>("root", log);
    auto sheet = std::make_shared<LoggingController>("sheet", log);
    sheet->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    host.setRoot(root);
    root->presentViewController(sheet, false);
    ASSERT_TRUE(host.window().rotateTo(InterfaceOrientation::Portrait, 0.4));
    // Centred anew in 768 by 1024: (768 - 540) / 2 = 114 and (1024 - 620) / 2 = 202, with the size
    // unchanged.
    EXPECT_EQ(sheet->view()->frame(), Rect(114, 202, 540, 620));
    EXPECT_EQ(sheet->view()->superview()->bounds().size, (Size{768, 1024}));
    EXPECT_EQ(sheet->interfaceOrientation(), InterfaceOrientation::Portrait);
}

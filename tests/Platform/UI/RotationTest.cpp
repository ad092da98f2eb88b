/*
 * Checks how the interface is turned inside a window that keeps its portrait frame: the root's
 * geometry, where the keyboard ends, the steps of a rotation and the path of a touch. A recording
 * controller logs its calls and can refuse to rotate. Points and frames are compared with values
 * worked out for the portrait screen, with a small tolerance where a turn is involved.
 */
#include "Platform/UI/Views/Control.h"
#include "Platform/UI/Views/DeviceProfile.h"
#include "Platform/UI/Views/ViewController.h"
#include "Platform/UI/Views/Window.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <any>

using namespace Platform::UI;

namespace {

class RecordingController : public ViewController {
public:
    bool allow = true;
    std::vector<std::string> calls;
    double duration = 0;
    View::Ptr bar;

    void viewDidLoad() override
    {
        calls.push_back("load");
        bar = View::make(Rect(0, 0, 1024, 40)); // laid out for landscape
        // The width follows the view, and the flexible top margin takes up changes in height, so
        // the distance to the bottom stays fixed.
        bar->setAutoresizingMask(kFlexibleWidth | kFlexibleTopMargin);
        view()->addSubview(bar);
    }
    bool shouldAutorotate() const override { return allow; }
    void willRotateToInterfaceOrientation(InterfaceOrientation, double seconds) override
    {
        calls.push_back("will");
        duration = seconds;
    }
    void didRotateFromInterfaceOrientation(InterfaceOrientation) override { calls.push_back("did"); }
};

} // namespace

TEST(Geometry, TheTabletRootIsTurnedToLandscapeInsideThePortraitWindow)
{
    TestSupport::UI::Host host("pad");
    auto controller = std::make_shared<RecordingController>();
    host.setRoot(controller);
    const View::Ptr root = controller->view();
    EXPECT_EQ(host.window().frame(), Rect(0, 0, 768, 1024));
    EXPECT_EQ(root->frame(), Rect(0, 0, 768, 1024));
    // Frame and bounds differ because the root is turned a quarter: it fills the portrait window
    // but lays out its content 1024 wide and 768 high.
    EXPECT_EQ(root->bounds(), Rect(0, 0, 1024, 768));
    EXPECT_EQ(swappedFrame(root->frame(), controller->interfaceOrientation()), Rect(0, 0, 1024, 768));
    // Turned for landscape left, the interface's bottom edge lies along the screen's right.
    for (const auto& [inRoot, onScreen] :
         {std::pair{Point{0, 768}, Point{768, 1024}}, std::pair{Point{1024, 768}, Point{768, 0}}}) {
        const Point p = root->convertPointTo(inRoot, nullptr);
        EXPECT_NEAR(p.x, onScreen.x, 1e-3);
        EXPECT_NEAR(p.y, onScreen.y, 1e-3);
    }
}

TEST(Geometry, TheKeyboardEndsAtTheBottomOfTheTurnedInterface)
{
    // The expected frames are in the portrait window's coordinates. In landscape the keyboard's
    // height therefore shows as a width of 352, against the right edge for landscape left, from
    // 768 - 352 = 416, and against the left edge for landscape right.
    const struct {
        const char* model;
        InterfaceOrientation orientation;
        Rect expected;
    } cases[] = {
        {"phone", InterfaceOrientation::Portrait, Rect(0, 568 - 216, 320, 216)},
        {"phone35", InterfaceOrientation::Portrait, Rect(0, 480 - 216, 320, 216)},
        {"pad", InterfaceOrientation::LandscapeLeft, Rect(768 - 352, 0, 352, 1024)},
        {"pad", InterfaceOrientation::LandscapeRight, Rect(0, 0, 352, 1024)},
        {"pad", InterfaceOrientation::Portrait, Rect(0, 1024 - 264, 768, 264)},
    };
    for (const auto& c : cases) {
        const auto profile = DeviceProfile::fromDevice(*Platform::DeviceInfo::Named(c.model));
        const Rect frame = profile.keyboardEndFrame(c.orientation);
        EXPECT_NEAR(frame.minX(), c.expected.minX(), 1e-3) << c.model;
        EXPECT_NEAR(frame.minY(), c.expected.minY(), 1e-3) << c.model;
        EXPECT_NEAR(frame.width(), c.expected.width(), 1e-3) << c.model;
        EXPECT_NEAR(frame.height(), c.expected.height(), 1e-3) << c.model;
    }
}

TEST(Geometry, RotatingAsksTheControllerRunsItsStepsPostsTheNoticesAndResizes)
{
    // Declared before the host, which is given its address, so it is destroyed after the host.
    Platform::NotificationCenter notices;
    std::vector<std::string> posted;
    auto observer = notices.AddObserver("", [&](const Platform::Notification& n) {
        posted.push_back(n.name);
        // The cast throws if a notice carries anything but an orientation.
        EXPECT_EQ(std::any_cast<InterfaceOrientation>(n.userInfo), InterfaceOrientation::Portrait);
    });
    TestSupport::UI::Host host("pad", &notices);
    auto controller = std::make_shared<RecordingController>();
    host.setRoot(controller);
    // A refusal must leave no trace: rotateTo returns false, no notice goes out and the controller
    // hears nothing beyond its earlier load.
    controller->allow = false;
    EXPECT_FALSE(host.window().rotateTo(InterfaceOrientation::Portrait, 0.4));
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"load"}));

    controller->allow = true;
    ASSERT_TRUE(host.window().rotateTo(InterfaceOrientation::Portrait, 0.4));
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"load", "will", "did"}));
    EXPECT_DOUBLE_EQ(controller->duration, 0.4);
    EXPECT_EQ(posted, (std::vector<std::string>{Window::kWillRotateNotice, Window::kDidRotateNotice}));
    EXPECT_EQ(controller->interfaceOrientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(controller->view()->bounds(), Rect(0, 0, 768, 1024));
    // Portrait matches the window itself, so no turn is left on the root.
    EXPECT_TRUE(controller->view()->transform().isIdentity());
    // The bar kept its bottom margin and took the new width.
    EXPECT_EQ(controller->bar->frame(), Rect(0, 256, 768, 40));
}

namespace {

// Notes where each touch ended in its own coordinates, and does so in place of Control's handling,
// which it does not call.
class PlacedTouches : public Control {
public:
    std::vector<Point> ends;
    void touchesEnded(const Touches& touches) override { ends.push_back(touches.front()->locationInView(this)); }
};

} // namespace

TEST(Geometry, ATouchOnTheScreenReachesAControlOfTheTurnedRootAtItsOwnPoint)
{
    TestSupport::UI::Host host("pad");
    auto controller = std::make_shared<RecordingController>();
    host.setRoot(controller);
    auto control = std::make_shared<PlacedTouches>();
    control->setFrame(Rect(900, 700, 100, 50)); // bottom right of the landscape interface
    controller->view()->addSubview(control);
    // The point is 10 right and 20 down from the control's corner at 900, 700. It goes to the
    // screen here, and the touch has to bring it back to 10, 20.
    const Point onScreen = controller->view()->convertPointTo({910, 720}, nullptr);
    EXPECT_EQ(host.window().hitTest(onScreen), control);
    host.tap(onScreen);
    ASSERT_EQ(control->ends.size(), 1u);
    EXPECT_NEAR(control->ends[0].x, 10, 1e-3);
    EXPECT_NEAR(control->ends[0].y, 20, 1e-3);
}

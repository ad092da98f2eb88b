/*
 * Drives controls with simulated touches and checks the events, highlight and tap counts that
 * result. Events travel by name: a control finds its target's action in the shared class registry
 * from the target's class name and a selector, and the action writes the event into a log.
 * Selectors must therefore be registered before a target is added. The last test exercises the
 * same registry directly, including its lookup through parent classes.
 */
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Control.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform::UI;

namespace {

// Writes down every event its controls send, by the selectors it registers.
class EventLog : public Responder {
public:
    // Must match the name used in registerActions, since actions are looked up by it.
    std::string className() const override { return "EventLog"; }
    std::vector<unsigned> events;

    static void registerActions()
    {
        // The registry is shared and this runs for each scene, so the same names are registered
        // repeatedly. The exact event lists below depend on that not doubling an entry.
        auto& registry = ClassRegistry::shared();
        const std::pair<const char*, unsigned> selectors[] = {
            {"down:", kTouchDown},         {"dragOutside:", kTouchDragOutside}, {"exit:", kTouchDragExit},
            {"upInside:", kTouchUpInside}, {"upOutside:", kTouchUpOutside},     {"cancel:", kTouchCancel}};
        // The event is copied into the lambda because the action outlives this loop; the named
        // copy is also needed as C++17 does not let a lambda capture a structured binding
        // directly.
        for (const auto& [selector, event] : selectors)
            registry.addAction("EventLog", selector, [event = event](Responder& target, Control*) {
                // The cast holds because the action is registered under this class's own name.
                static_cast<EventLog&>(target).events.push_back(event);
            });
    }
    void listenTo(Control& control)
    {
        const std::pair<const char*, unsigned> selectors[] = {
            {"down:", kTouchDown},         {"dragOutside:", kTouchDragOutside}, {"exit:", kTouchDragExit},
            {"upInside:", kTouchUpInside}, {"upOutside:", kTouchUpOutside},     {"cancel:", kTouchCancel}};
        // Calling shared_from_this requires the log to be owned by a shared_ptr already, so logs
        // are created with make_shared.
        for (const auto& [selector, event] : selectors)
            EXPECT_TRUE(control.addTarget(shared_from_this(), selector, event));
    }
};

// A phone window with a 100 x 100 control at (100, 100) over another control that covers it.
struct ControlScene {
    TestSupport::UI::Host host{"phone"};
    std::shared_ptr<Control> beneath = std::make_shared<Control>();
    std::shared_ptr<Control> control = std::make_shared<Control>();
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    std::shared_ptr<EventLog> beneathLog = std::make_shared<EventLog>();

    ControlScene()
    {
        // Has to come before listenTo, as addTarget refuses a selector it cannot find.
        EventLog::registerActions();
        beneath->setFrame(Rect(50, 50, 200, 200));
        control->setFrame(Rect(100, 100, 100, 100));
        host.window().addSubview(beneath);
        // Added second, so it lies in front of the other control and gets the touches where they
        // overlap.
        host.window().addSubview(control);
        log->listenTo(*control);
        beneathLog->listenTo(*beneath);
    }
};

// Records the tap count of each touch that begins on it.
class TapCounter : public View {
public:
    std::vector<int> counts;
    void touchesBegan(const Touches& touches) override { counts.push_back(touches.front()->tapCount()); }
    void touchesEnded(const Touches&) override {}
};

} // namespace

TEST(Control, EachWayATouchEndsSendsItsEvents)
{
    // The control spans 100 to 200, and a touch still counts as inside up to 70 points beyond it:
    // a release at x = 269 is 69 out and inside, one at 271 is 71 out and outside. The drag to y =
    // 400 ends 200 points out in a single step, which sends both the drag-outside and the exit
    // event. A disabled control sends nothing but still keeps the touch from the one beneath.
    const struct {
        const char* what;
        bool enabled;
        std::function<void(TestSupport::UI::Host&)> touch;
        std::vector<unsigned> expected;
    } cases[] = {
        {"tap",
         true,
         [](auto& h) {
             h.tap({150, 150});
         },
         {kTouchDown, kTouchUpInside}},
        {"release 71 points outside",
         true,
         [](auto& h) {
             h.press({150, 150});
             h.release({271, 150});
         },
         {kTouchDown, kTouchUpOutside}},
        {"release 69 points outside",
         true,
         [](auto& h) {
             h.press({150, 150});
             h.release({269, 150});
         },
         {kTouchDown, kTouchUpInside}},
        {"cancel",
         true,
         [](auto& h) {
             h.press({150, 150});
             h.cancel();
         },
         {kTouchDown, kTouchCancel}},
        {"leave the view",
         true,
         [](auto& h) {
             h.drag({150, 150}, {150, 400}, 0.2, 1);
         },
         {kTouchDown, kTouchDragOutside, kTouchDragExit, kTouchUpOutside}},
        {"disabled",
         false,
         [](auto& h) {
             h.tap({150, 150});
         },
         {}},
    };
    for (const auto& c : cases) {
        // A new scene for each case keeps logs and tap series from carrying over.
        ControlScene scene;
        scene.control->setEnabled(c.enabled);
        c.touch(scene.host);
        EXPECT_EQ(scene.log->events, c.expected) << c.what;
        EXPECT_TRUE(scene.beneathLog->events.empty()) << c.what << ": nothing reaches the control beneath";
        EXPECT_FALSE(scene.control->isHighlighted()) << c.what;
    }
}

TEST(Control, HighlightFollowsTheTouchInAndOutOfItsSlop)
{
    ControlScene scene;
    scene.host.press({150, 150});
    EXPECT_TRUE(scene.control->isHighlighted());
    // 300 is 100 points past the right edge, beyond the 70 allowed, so the highlight goes while
    // the touch is still tracked.
    scene.host.move({300, 150});
    EXPECT_FALSE(scene.control->isHighlighted());
    // Coming back inside restores it without a new press.
    scene.host.move({160, 150});
    EXPECT_TRUE(scene.control->isHighlighted());
    scene.host.release({160, 150});
    EXPECT_FALSE(scene.control->isHighlighted());
}

TEST(Control, TapsInASeriesCountUpWhenCloseInTimeAndPlace)
{
    // The rows test one limit at a time: a pause of 0.2 seconds continues the series and 0.5
    // breaks it; 90 points between taps is near enough and 120 is not; a first touch that slides 8
    // points still counts as a tap and one that slides 15 does not.
    const struct {
        double gap;
        float apart;
        float firstMoves;
        int expected;
    } cases[] = {
        {0.2, 0, 0, 2}, {0.5, 0, 0, 1}, {0.1, 90, 0, 2}, {0.1, 120, 0, 1}, {0.1, 0, 15, 1}, {0.1, 0, 8, 2},
    };
    for (const auto& c : cases) {
        TestSupport::UI::Host host("pad");
        auto counter = std::make_shared<TapCounter>();
        counter->setFrame(Rect(0, 0, 768, 1024));
        host.window().addSubview(counter);
        host.press({100, 100});
        host.advance(0.05);
        host.move({100 + c.firstMoves, 100});
        host.release({100 + c.firstMoves, 100});
        host.advance(c.gap);
        // The distance is measured from where the first touch was lifted, so a slide does not also
        // change the gap between the taps.
        host.tap({100 + c.firstMoves + c.apart, 100});
        ASSERT_EQ(counter->counts.size(), 2u);
        // The second entry is the tap count that the second touch carried when it began.
        EXPECT_EQ(counter->counts[1], c.expected) << c.gap << " s, " << c.apart << " pt, moved " << c.firstMoves;
    }
}

TEST(Control, DeadTargetsAreSkippedAndUnknownSelectorsRefused)
{
    ControlScene scene;
    std::string error;
    // The refusal names the selector in the error text, so a typing mistake can be traced.
    EXPECT_FALSE(scene.control->addTarget(scene.log, "noSuchAction:", kTouchDown, &error));
    EXPECT_NE(error.find("noSuchAction:"), std::string::npos);
    scene.log.reset(); // the only owner of the target
    // The control still takes the touch with its target gone: it neither calls the dead log nor
    // passes the tap to the control beneath.
    scene.host.tap({150, 150});
    EXPECT_TRUE(scene.beneathLog->events.empty());
}

TEST(Control, ATimerKeepsFiringWhileATouchIsTracked)
{
    ControlScene scene;
    int fired = 0;
    Platform::Timer timer;
    // Firing every 0.25 seconds gives 8 in the 2 seconds below, the last one right at the end.
    timer.start(0.25, true, [&] { ++fired; });
    scene.host.press({150, 150});
    scene.host.advance(2.0);
    EXPECT_TRUE(scene.control->isTracking());
    EXPECT_EQ(fired, 8);
    scene.host.release({150, 150});
}

TEST(ClassRegistry, OutletsAndActionsAreFoundByNameThroughParentClasses)
{
    struct Panel : Responder {
        std::string className() const override { return "TestPanel"; }
        std::shared_ptr<Control> knob;
        int turned = 0;
        void onKnob(Control*) { ++turned; }
    };
    auto& registry = ClassRegistry::shared();
    // The action and outlet are registered on the parent name alone, while the object reports the
    // child name, so both are found only by climbing this link.
    registry.defineClass("TestPanel", "TestPanelBase");
    registry.addAction<Panel>("TestPanelBase", "onKnob:", &Panel::onKnob);
    registry.addOutlet<Panel, Control>("TestPanelBase", "knob", &Panel::knob);

    auto panel = std::make_shared<Panel>();
    auto control = std::make_shared<Control>();
    ASSERT_TRUE(registry.connectOutlet(*panel, "knob", control));
    EXPECT_EQ(panel->knob, control);
    std::string error;
    EXPECT_FALSE(registry.connectOutlet(*panel, "fader", control, &error));
    EXPECT_NE(error.find("fader"), std::string::npos);
    ASSERT_TRUE(control->addTarget(panel, "onKnob:", kValueChanged));
    // One matching bit in the mask is enough to send the action. The call after it has no matching
    // bit, so the total stays at 1.
    control->sendActionsForControlEvents(kValueChanged | kTouchDown);
    control->sendActionsForControlEvents(kTouchDown);
    EXPECT_EQ(panel->turned, 1);
}

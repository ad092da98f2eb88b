/*
 * Checks that a task's progress view takes hold of the screen and the engine when it opens and
 * gives both back when it closes, is cancelled or is destroyed. Opening puts up a touch mask,
 * places the progress view over it, stops the engine and connects the cancel button; closing
 * reverses this. The mask is state shared by all tasks, so a task that did not open must leave it
 * alone. The fake engine's list of calls shows that stop and play come in pairs, without repeats.
 */
#include "Application/Sources/Panels/UserInterfaceTask.h"
#include "MTK/Nxux/Widgets/UXTouchMask.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeMainViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform::UI;

namespace {

// Counts the aborts and then closes, so one press of cancel runs the whole way from button through
// abort() to closeProgressView().
class CountingTask final : public UserInterfaceTask {
public:
    using UserInterfaceTask::UserInterfaceTask;
    void abort() override
    {
        ++aborts;
        closeProgressView();
    }
    int aborts = 0;
};

// Sets up a main view holding a parent panel, and a progress controller whose meter, spinner and
// button are made by hand instead of being loaded from a layout.
struct TaskBench {
    TaskBench()
    {
        UXTouchMask::assignMainViewController(main);
        progress->progressMeter = ProgressView::make({0, 0, 200, ProgressView::kHeight});
        progress->activityIndicator = ActivityIndicator::make();
        progress->cancelButton = Button::make({0, 0, 80, 30});
        progress->view()->setFrame({0, 0, 300, 200});
        // Not zero, so that the reset on opening shows up as a change.
        progress->setProgress(0.7f);
        // Away from the main view's origin, so the position given to the progress view can be told
        // from a default of 0, 0.
        parent->view()->setFrame({40, 60, 320, 400});
        main->view()->addSubview(parent->view());
    }
    // The current mask is reached through static functions and would outlast the bench, so it is
    // dismissed here before the next test starts.
    ~TaskBench() { UXTouchMask::dismiss(); }
    // Looks at direct children only; a view nested deeper counts as absent.
    bool inMain(const View::Ptr& view) const
    {
        const auto& children = main->view()->subviews();
        return std::find(children.begin(), children.end(), view) != children.end();
    }
    // Sends the action straight to the button without a touch, so it also works once the progress
    // view has left the screen.
    void pressCancel() { progress->cancelButton->sendActionsForControlEvents(kTouchUpInside); }

    TestSupport::UI::FakeAppEngine engine;
    std::shared_ptr<TestSupport::UI::FakeMainViewController> main =
        std::make_shared<TestSupport::UI::FakeMainViewController>();
    ViewController::Ptr parent = std::make_shared<ViewController>();
    UserInterfaceTaskViewController::Ptr progress = std::make_shared<UserInterfaceTaskViewController>();
};

} // namespace

TEST(UserInterfaceTask, OpeningMasksTheScreenStopsTheEngineAndWiresCancelClosingUndoesIt)
{
    TaskBench bench;
    CountingTask task(bench.parent, bench.progress);
    task.openProgressView();
    task.openProgressView(); // a second open changes nothing

    // One "stop" for two opens. A second one would leave the engine's calls unbalanced, since
    // closing sends a single "play".
    EXPECT_EQ(bench.engine.calls, (std::vector<std::string>{"stop"}));
    const auto mask = UXTouchMask::currentMask();
    ASSERT_TRUE(mask);
    EXPECT_TRUE(bench.inMain(mask));
    EXPECT_FLOAT_EQ(mask->alpha(), UXTouchMask::kAlpha);
    // The progress view sits above the mask, where the panel's origin is on screen.
    const auto progressView = bench.progress->view();
    const auto& children = bench.main->view()->subviews();
    EXPECT_EQ(children.back(), progressView);
    // The origin is the parent's 40, 60, while the size stays the progress view's own 300 by 200,
    // not the parent's 320 by 400.
    EXPECT_EQ(progressView->frame(), (Rect{40, 60, 300, 200}));
    EXPECT_FLOAT_EQ(bench.progress->progressMeter->progress(), 0.0f);
    EXPECT_FALSE(bench.progress->activityIndicator->isHidden());
    EXPECT_TRUE(bench.progress->activityIndicator->isAnimating());

    bench.pressCancel();
    EXPECT_EQ(task.aborts, 1);
    EXPECT_FALSE(task.progressOpened());
    EXPECT_EQ(bench.engine.calls, (std::vector<std::string>{"stop", "play"}));
    EXPECT_FALSE(UXTouchMask::currentMask());
    EXPECT_FALSE(bench.inMain(mask));
    EXPECT_EQ(progressView->superview(), nullptr);

    // Unwired: a press after closing reaches no task, and a second close changes nothing.
    bench.pressCancel();
    task.closeProgressView();
    EXPECT_EQ(task.aborts, 1);
    EXPECT_EQ(bench.engine.calls, (std::vector<std::string>{"stop", "play"}));
}

TEST(UserInterfaceTask, ClosingATaskThatNeverOpenedTouchesNeitherEngineNorMask)
{
    TaskBench bench;
    // Put up without the task, so closing the unopened task has a mask it could wrongly remove.
    const auto otherMask = UXTouchMask::presentInMainView(); // another task's mask
    {
        CountingTask task(bench.parent, bench.progress);
        task.closeProgressView();
    } // nor does dropping it
    EXPECT_TRUE(bench.engine.calls.empty());
    EXPECT_EQ(UXTouchMask::currentMask(), otherMask);
    EXPECT_TRUE(bench.inMain(otherMask));
}

TEST(UserInterfaceTask, DroppingAnOpenTaskGivesTheEngineBackAndAPressAfterwardsReachesNothing)
{
    TaskBench bench;
    {
        // The returned pointer owns the task, so the end of this block destroys it while it is
        // still open. The "play" expected below can then come only from its destruction.
        auto task = UserInterfaceTask::runInViewController<CountingTask>(bench.parent, bench.progress);
        task->openProgressView();
    }
    EXPECT_EQ(bench.engine.calls, (std::vector<std::string>{"stop", "play"}));
    EXPECT_FALSE(UXTouchMask::currentMask());
    bench.pressCancel(); // the task is gone: no call into freed memory
}

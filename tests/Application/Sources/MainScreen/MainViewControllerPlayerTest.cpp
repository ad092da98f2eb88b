// The song panel as the main screen makes it, on the generated layouts: each of its tasks'
// progress panels has its title and a cancel button, and the program going to the
// background cancels whichever task shows one.

#include "MainScreenFixture.h"

#include "Application/Sources/Panels/UserInterfaceTask.h"

namespace {

struct CountingTask final : UserInterfaceTask {
    using UserInterfaceTask::UserInterfaceTask;
    void run() override { openProgressView(); }
    void abort() override
    {
        ++aborts;
        closeProgressView();
    }
    int aborts = 0;
};

TEST(MainViewControllerPlayer, EachTasksProgressPanelHasItsTitleAndItsCancelEndsTheTask)
{
    for (const char* model : {"phone", "pad"}) {
        SCOPED_TRACE(model);
        MainScreenFixture screen(model);
        screen.show();
        auto& m = *screen.main;
        ASSERT_NE(m.player, nullptr);
        const std::pair<UserInterfaceTaskViewController::Ptr, const char*> progresses[] = {
            {m.player->decodeWait, "Preparing the song"},
            {m.player->webWait, "Wi-Fi import"},
            {m.player->extractWait, "Music library import"},
            {m.player->toRecWait, "Copy to track"}};
        for (const auto& [progress, title] : progresses) {
            SCOPED_TRACE(title);
            CountingTask task(m.player, progress);
            task.run();
            ASSERT_NE(progress->titleLabel, nullptr);
            EXPECT_EQ(progress->titleLabel->text(), title);
            ASSERT_NE(progress->cancelButton, nullptr);
            EXPECT_TRUE(task.progressOpened());
            m.applicationWillResignActive();
            EXPECT_EQ(task.aborts, 1);
            EXPECT_FALSE(task.progressOpened());
        }
    }
}

} // namespace

// Global controls sent from another thread, as the render thread sends them, reach the main
// screen's actions in order, and the sender allocates nothing.

#include "MainScreenFixture.h"

#include "Support/AllocationCounter.h"

#include <thread>

namespace {

TEST(MainViewControllerThreads, GlobalControlsFromAnotherThreadArriveInOrderWithoutAllocating)
{
    MainScreenFixture screen("pad");
    fillFavourites(screen);
    const std::size_t from = screen.engine.calls.size();
    constexpr int kPresses = 500;
    std::size_t allocations = 1;
    std::thread sender([&] {
        TestSupport::AllocationCounter counter;
        for (int i = 0; i < kPresses; ++i) {
            // Alternate presets up and down, each a press and a release.
            const int control = i % 2;
            screen.main->onMidiGuiSettingParameter(control, 1.0f);
            screen.main->onMidiGuiSettingParameter(control, 0.0f);
        }
        allocations = counter.Allocations();
    });
    sender.join();
    screen.main->drainGlobalControls();
    EXPECT_EQ(allocations, 0u);
    std::vector<std::string> expected;
    for (int i = 0; i < kPresses; ++i)
        expected.emplace_back(i % 2 == 0 ? "onMidiNextPreset" : "onMidiPreviousPreset");
    EXPECT_EQ(presetSteps(screen.callsFrom(from)), expected);
}

} // namespace

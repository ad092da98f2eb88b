#pragma once
// The timeline's tests: a manager on the fake engine's in-memory user defaults, with a tracks
// scroll view whose content width gives bars of a chosen width (a 360-second project at
// 120 BPM has 180 bars).

#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Support/UI/FakeAppEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TimeLineTest {

constexpr float kBars = 180;

// Records the manager's notices by name.
class RecordingTimeLineDelegate final : public TimeLineManagerDelegate {
public:
    void bpmChanged() override { calls.emplace_back("bpmChanged"); }
    void loopChanged() override { calls.emplace_back("loopChanged"); }
    std::vector<std::string> calls;
};

class TimeLineFixture : public ::testing::Test {
protected:
    // The tracks' content is as wide as the project's bars at this width each.
    void SetBarWidth(float points)
    {
        tracks->setContentSize({points * kBars, 300});
        manager->setTimeLineScrollView(tracks);
    }

    TestSupport::UI::FakeAppEngine engine;
    std::unique_ptr<TimeLineManager> manager = std::make_unique<TimeLineManager>();
    std::shared_ptr<Platform::UI::ScrollView> tracks = Platform::UI::ScrollView::make({0, 0, 1024, 300});
};

} // namespace TimeLineTest

// The tools panel's layouts: the tablet's popover size, on the tall phone each group of
// controls moved down by its own amount from where the smaller phone has it, and the
// readouts' grounds even on every device.

#include "ToolsPanelScreen.h"

#include <algorithm>
#include <cmath>

namespace {

using ToolsTest::Screen;

TEST(ToolsLayout, TheTabletPopoverIs320By443)
{
    Screen screen("pad");
    auto& tools = screen.open();
    EXPECT_EQ(tools.popoverContentSize(), (Platform::UI::Size{320, 443}));
    EXPECT_EQ(tools.view()->frame().size, (Platform::UI::Size{320, 443}));
    // Every control sits inside the popover, under its title.
    for (const auto& control : tools.view()->subviews()) {
        EXPECT_GE(control->frame().minY(), 0.0f);
        EXPECT_LE(control->frame().maxY(), 443.0f);
    }
}

struct Moved {
    const char* name;
    Platform::UI::View::Ptr view;
    float amount;
};

// The panel's views with how far the tall phone moves each.
std::vector<Moved> movedViews(ToolsViewController& t)
{
    return {{"tunerLabel", t.tunerLabel, 10},
            {"pitchwiseButton", t.pitchwiseButton, 10},
            {"tunerNote", t.tunerNote, 10},
            {"tunerBackground", t.tunerBackground, 10},
            {"tunerArrowsBackground", t.tunerArrowsBackground, 10},
            {"tunerLeftArrow", t.tunerLeftArrow, 10},
            {"tunerRightArrow", t.tunerRightArrow, 10},
            {"tunerLevel", t.tunerLevel, 10},
            {"tunerActive", t.tunerActive, 22},
            {"tunerMute", t.tunerMute, 22},
            {"tunerSeparatorLine", t.tunerSeparatorLine, 27},
            {"bpmDisplay", t.bpmDisplay, 34},
            {"bpmDisplayButton", t.bpmDisplayButton, 34},
            {"metronomeLabel", t.metronomeLabel, 34},
            {"barLevel", t.barLevel, 43},
            {"bpmDisplayBackground", t.bpmDisplayBackground, 43},
            {"metronomeActive", t.metronomeActive, 50},
            {"tapButton", t.tapButton, 50},
            {"demoSeparatorLine", t.demoSeparatorLine, 54},
            {"demoLabel", t.demoLabel, 66},
            {"demoPlay", t.demoPlay, 76},
            {"demoChange", t.demoChange, 76},
            {"demoDecodeLabel", t.demoDecodeLabel, 76},
            {"demoDecodeProgress", t.demoDecodeProgress, 76},
            {"the BPM picker", t.bpmPicker()->view(), 88}};
}

TEST(ToolsLayout, OnTheTallPhoneEachGroupMovesDownByItsAmount)
{
    Screen small("phone35");
    Screen tall("phone");
    const auto low = movedViews(small.open()), high = movedViews(tall.open());
    ASSERT_EQ(low.size(), high.size());
    for (std::size_t i = 0; i < low.size(); ++i) {
        SCOPED_TRACE(low[i].name);
        ASSERT_NE(low[i].view, nullptr);
        const auto before = low[i].view->frame(), after = high[i].view->frame();
        EXPECT_EQ(after.minY() - before.minY(), low[i].amount);
        EXPECT_EQ(after.minX(), before.minX());
        EXPECT_EQ(after.size, before.size);
        if (low[i].amount < 88) {
            EXPECT_LE(after.maxY(), tall.tools->view()->bounds().height()) << "still on the tall page";
        }
    }
    EXPECT_EQ(tall.tools->view()->bounds().height(), small.tools->view()->bounds().height() + 88);
}

// The tuner's strip and the tempo's box are screens a note or a tempo is read on: even
// ground inside their frames, so that nothing reads as a signal before one comes (a brushed
// texture there looked like noise on the tuner).
TEST(ToolsLayout, TheReadoutsStandOnEvenGroundOnEveryDevice)
{
    for (const char* device : {"pad", "phone", "phone35"}) {
        SCOPED_TRACE(device);
        Screen screen(device);
        auto& tools = screen.open();
        for (const auto& [name, ground] :
             {std::pair{"tuner", tools.tunerBackground}, std::pair{"tuner arrows", tools.tunerArrowsBackground},
              std::pair{"tempo", tools.bpmDisplayBackground}}) {
            ASSERT_NE(ground, nullptr) << name;
            const Platform::UI::Image image = ground->image();
            ASSERT_FALSE(image.isNull()) << name;
            const int inset = static_cast<int>(std::ceil(3 * image.scale()));
            double sum = 0, squares = 0;
            int count = 0;
            for (int y = inset; y < image.pixelHeight() - inset; ++y)
                for (int x = inset; x < image.pixelWidth() - inset; ++x) {
                    const Platform::UI::Pixel p = image.pixelAt(x, y);
                    const double lightness = (0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b) / 255.0;
                    sum += lightness, squares += lightness * lightness;
                    ++count;
                }
            ASSERT_GT(count, 0) << name;
            const double mean = sum / count;
            EXPECT_LT(std::sqrt(std::max(0.0, squares / count - mean * mean)), 0.01) << name << " is uneven";
        }
    }
}

} // namespace

/*
 * Turns a picker's wheels with simulated drags and checks where they come to rest and what the
 * delegate is told, then renders the picker to find its selection band. One object serves as both
 * data source and delegate, and its record of chosen rows is what the drags are judged by.
 */
#include "Platform/UI/Containers/PickerView.h"
#include "Platform/UI/Views/ViewController.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform::UI;

namespace {

class Wheels : public PickerViewDataSource, public PickerViewDelegate {
public:
    std::vector<std::pair<int, int>> chosen;
    int numberOfComponentsInPickerView(PickerView&) override { return 2; }
    int numberOfRowsInComponent(PickerView&, int component) override { return component == 0 ? 30 : 10; }
    std::string titleForRow(PickerView&, int row, int component) override
    {
        return std::to_string(component) + ":" + std::to_string(row);
    }
    std::optional<float> widthForComponent(PickerView&, int component) override
    {
        // Only the second wheel asks for a width. The first gets what is left of the 320 points,
        // which is 220.
        return component == 1 ? std::optional<float>(100) : std::nullopt;
    }
    void didSelectRow(PickerView&, int row, int component) override { chosen.push_back({row, component}); }
};

} // namespace

TEST(PickerView, AWheelTurnedByTheFingerRestsOnAWholeRowAndTellsWhich)
{
    // Each drag starts from row 3, with rows 44 points high. Moving by -90 turns the wheel about
    // two rows, to 5; moving by 400 would go back nine, so it stops at 0. Row -1 means that the
    // exact row is left open.
    const struct {
        const char* what;
        float by;
        int steps;
        double stepSeconds;
        int row;
    } cases[] = {
        {"a slow drag of two rows", -90, 9, 0.2, 5},
        {"a slow drag back past the first row", 400, 10, 0.2, 0},
        {"a flick", -120, 3, 0.01, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::UI::Host host("phone");
        auto picker = PickerView::make(Rect(0, 300, 320, PickerView::kHeight));
        auto wheels = std::make_shared<Wheels>();
        host.window().addSubview(picker);
        picker->setDelegate(wheels);
        picker->setDataSource(wheels);
        ASSERT_EQ(picker->numberOfComponents(), 2);
        EXPECT_EQ(picker->wheel(0)->frame(), Rect(0, 0, 220, 216));
        EXPECT_EQ(picker->wheel(1)->frame(), Rect(220, 0, 100, 216));
        picker->selectRow(3, 0, false);
        EXPECT_EQ(picker->selectedRowInComponent(0), 3);
        // A selected row sits in the middle of the 216 points, (216 - 44) / 2 = 86 from the top,
        // so the offset is the row's top less 86, and row 0 rests at -86.
        EXPECT_EQ(picker->wheel(0)->contentOffset().y, 3 * 44 - 86);

        host.press({100, 400});
        for (int i = 1; i <= c.steps; ++i) {
            // Time passes before each move, so the step's length sets the finger's speed: 0.2
            // seconds makes a slow drag, 0.01 a flick.
            host.advance(c.stepSeconds);
            host.move({100, 400 + c.by * static_cast<float>(i) / static_cast<float>(c.steps)});
        }
        host.release({100, 400 + c.by});
        // Long enough for the wheel to come to rest before the result is read.
        host.advance(5);
        // One entry for the whole drag also shows that selecting row 3 from code was not reported.
        ASSERT_EQ(wheels->chosen.size(), 1u);
        const int row = wheels->chosen[0].first;
        EXPECT_EQ(wheels->chosen[0].second, 0);
        if (c.row >= 0)
            EXPECT_EQ(row, c.row);
        else
            EXPECT_GT(row, 5);
        EXPECT_EQ(picker->selectedRowInComponent(0), row);
        EXPECT_FLOAT_EQ(picker->wheel(0)->contentOffset().y, static_cast<float>(row) * 44.0f - 86);
        EXPECT_EQ(picker->selectedRowInComponent(1), 0);
    }
}

// On a dark page, a light band lies behind the selected rows and nowhere else, under the
// rows' text.
TEST(PickerView, ALightBandMarksTheSelectedRows)
{
    TestSupport::UI::Host host("phone");
    auto page = std::make_shared<ViewController>();
    host.setRoot(page);
    page->view()->setBackgroundColor(Color::white(0));
    auto picker = PickerView::make(Rect(0, 100, 320, PickerView::kHeight));
    auto wheels = std::make_shared<Wheels>();
    page->view()->addSubview(picker);
    picker->setDelegate(wheels);
    picker->setDataSource(wheels);
    const Image drawn = host.render();
    const float scale = static_cast<float>(drawn.pixelWidth()) / host.window().bounds().width();
    const auto brightnessAt = [&](float y) {
        // Read 4 points in from the left edge, to keep clear of the rows' text.
        const Point at = picker->convertPointTo({4, y}, nullptr);
        const Pixel p = drawn.pixelAt(static_cast<int>(at.x * scale), static_cast<int>(at.y * scale));
        return p.r + p.g + p.b;
    };
    const Rect band = picker->selectionBand();
    EXPECT_EQ(band, Rect(0, 86, 320, 44)) << "the middle row";
    // Brightness is the sum of three channels, so 60 means about 20 in each.
    EXPECT_GT(brightnessAt(band.midY()), brightnessAt(band.minY() - 20) + 60) << "the band shows";
    // The two places, y 66 and y 150, are equally far from the middle at 108, so they should look
    // the same.
    EXPECT_EQ(brightnessAt(band.minY() - 20), brightnessAt(band.maxY() + 20)) << "and only there";
}

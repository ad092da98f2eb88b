// The mouse wheel over the kit's controls: a knob, a level and a fader under the pointer
// turn by a hundredth of their travel a notch (a thousandth with Shift), through the
// events a drag sends; a control of steps moves a step; a button and a display ignore it.

#include "WidgetTestSupport.h"

#include "MTK/Nxux/Widgets/UXCursorFader.h"
#include "MTK/Nxux/Widgets/UXKnob.h"
#include "MTK/Nxux/Widgets/UXLevel.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform::UI;
using TestSupport::UI::Host;
using WidgetTest::Recorder;

Point centreOf(const View& view) { return view.convertPointTo({view.bounds().midX(), view.bounds().midY()}, nullptr); }

std::shared_ptr<UXKnob> knobIn(Host& host, int frames)
{
    auto knob = std::make_shared<UXKnob>();
    knob->setFrame(Rect(100, 100, 60, 60));
    host.window().addSubview(knob);
    knob->bindFilmStrips(WidgetTest::strip(frames), WidgetTest::sample());
    return knob;
}

TEST(MouseWheel, TurnsTheControlUnderThePointerByAHundredthOrAThousandthOfItsTravel)
{
    Host host("phone");
    auto knob = knobIn(host, 101);
    knob->setValue(0.5f);
    const auto heard = Recorder::listenTo(*knob);
    ASSERT_TRUE(host.window().wheel(centreOf(*knob), 3, false));
    EXPECT_NEAR(knob->value(), 0.53f, 1e-5f);
    EXPECT_EQ(heard->events, (std::vector<std::string>{"changed", "up"})) << "as a drag ends";
    host.window().wheel(centreOf(*knob), -1, true);
    EXPECT_NEAR(knob->value(), 0.529f, 1e-5f);
    for (int i = 0; i < 100; ++i)
        host.window().wheel(centreOf(*knob), 1, false);
    EXPECT_FLOAT_EQ(knob->value(), 1.0f) << "the travel's end holds";

    // A horizontal fader: its cap moves by its share of the travel.
    auto fader = std::make_shared<UXLevelCursor>();
    fader->setFrame(Rect(40, 300, 200, 30));
    fader->setImage(Image::filled(30, 30, 1, Color::white(0.8f)), kStateNormal);
    host.window().addSubview(fader);
    fader->awakeFromLayout();
    fader->setValue(0.2f);
    const auto faderHeard = Recorder::listenTo(*fader);
    ASSERT_TRUE(host.window().wheel(centreOf(*fader), 10, false));
    EXPECT_NEAR(fader->value(), 0.3f, 1e-3f);
    EXPECT_EQ(faderHeard->events, (std::vector<std::string>{"changed", "up"}));

    // A level of ten segments: a hundredth of its travel a notch.
    auto level = std::make_shared<UXLevel>();
    level->setFrame(Rect(40, 400, 200, 10));
    level->setImage(Image::filled(20, 10, 1, Color::white(1)), kStateNormal);
    level->setImage(Image::filled(200, 10, 1, Color::white(0.5f)), kStateHighlighted);
    host.window().addSubview(level);
    level->awakeFromLayout();
    level->setShowsAtZero(false);
    ASSERT_TRUE(host.window().wheel(centreOf(*level), 20, false));
    EXPECT_NEAR(level->value(), 0.2f, 1e-5f);
}

TEST(MouseWheel, AStepKnobMovesAStepAndWhatTakesNoTurnLetsItPass)
{
    Host host("phone");
    auto selector = knobIn(host, 5);
    selector->setPrefersIntegerControlValues(true);
    host.window().wheel(centreOf(*selector), 1, false);
    EXPECT_FLOAT_EQ(selector->value(), 1.0f);
    host.window().wheel(centreOf(*selector), 1, true);
    EXPECT_FLOAT_EQ(selector->value(), 2.0f) << "Shift does not split a step";

    auto button = std::make_shared<UXButton>();
    button->setFrame(Rect(10, 10, 40, 40));
    host.window().addSubview(button);
    EXPECT_FALSE(host.window().wheel(centreOf(*button), 1, false));
    // A meter shows and takes no touch, so no turn either.
    selector->setUserInteractionEnabled(false);
    EXPECT_FALSE(host.window().wheel(centreOf(*selector), 1, false));
    EXPECT_FLOAT_EQ(selector->value(), 2.0f);
}

} // namespace

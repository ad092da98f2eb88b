/*
 * Checks the small script language that drives the interface, first as parsed data and then as
 * played steps. The parser tests compare the fields of each step and the numbered error a bad line
 * gives. The player test runs parsed steps against a window whose clock it advances by hand, and
 * judges them by the touches, shots and quits that are recorded.
 */
#include "Platform/UI/Script/UiScript.h"
#include "Platform/UI/Script/UiScriptPlayer.h"
#include "Platform/UI/Views/Control.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

TEST(UiScript, EachStepIsReadWithItsNumbers)
{
    std::string error;
    const auto steps = UiScript::parse("# a comment\n\nwait 0.5\ntap 10 20\ndrag 1 2 3 4\ndrag 1 2 3 4 1.5\n"
                                       "rotate landscape-left\nshot out.png\nquit\n",
                                       error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].kind, UiScriptStep::Kind::Wait);
    EXPECT_EQ(steps[0].seconds, 0.5);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].from, (Point{10, 20}));
    EXPECT_EQ(steps[2].to, (Point{3, 4}));
    EXPECT_EQ(steps[2].seconds, UiScript::kDragSeconds);
    EXPECT_EQ(steps[3].seconds, 1.5);
    EXPECT_EQ(steps[4].orientation, InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(steps[5].file, "out.png");
    EXPECT_EQ(steps[6].kind, UiScriptStep::Kind::Quit);
}

TEST(UiScript, ABadLineIsNamedByItsNumber)
{
    const struct {
        const char* text;
        const char* starts;
    } cases[] = {
        {"wait\n", "1: wait"},     {"tap 1 2\ntap 1\n", "2: tap"}, {"wait -1", "1: wait"},
        {"drag 1 2 3", "1: drag"}, {"drag 1 2 3 4 0", "1: drag"},  {"rotate sideways", "1: rotate"},
        {"shot", "1: shot"},       {"quit now", "1: quit"},        {"\n\njump 1", "3: unknown step \"jump\""},
        {"tap 1 nan", "1: tap"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(UiScript::parse(c.text, error).empty()) << c.text;
        // rfind from position 0 can match only at the start, so the message must begin with the
        // line number.
        EXPECT_EQ(error.rfind(c.starts, 0), 0u) << c.text << " gave " << error;
    }
}

namespace {

class TapRecorder : public Control {
public:
    std::vector<Point> downs, ups;
    void touchesBegan(const Touches& t) override { downs.push_back(t.front()->locationInView(this)); }
    void touchesEnded(const Touches& t) override { ups.push_back(t.front()->locationInView(this)); }
};

} // namespace

TEST(UiScriptPlayer, StepsRunInTurnOnTheRunLoop)
{
    TestSupport::UI::Host host("pad");
    host.setRoot(std::make_shared<ViewController>());
    // Script points are those of the interface as it stands: the tablet's is landscape.
    auto target = std::make_shared<TapRecorder>();
    target->setFrame(Rect(0, 0, 1024, 768));
    host.window().rootViewController()->view()->addSubview(target);
    std::string error;
    std::vector<std::string> shots;
    int quits = 0;
    UiScriptPlayer player(
        host.windowPtr(),
        UiScript::parse("tap 10 20\nwait 1\nshot a.png\ndrag 1 1 100 50 1\nrotate portrait\nquit\ntap 1 1\n", error),
        {[&](const std::string& f) { shots.push_back(f + " at " + std::to_string(host.clock().now())); },
         [&] { ++quits; }});
    player.start();
    host.advance(0.5);
    EXPECT_EQ(target->ups.size(), 1u);
    EXPECT_TRUE(shots.empty()) << "still waiting";
    host.advance(1.0);
    ASSERT_EQ(shots.size(), 1u);
    // The wait begins once the tap has ended, so the shot comes at about 1.05 seconds and not at
    // 1; to_string writes six decimals, hence the prefix.
    EXPECT_EQ(shots[0].rfind("a.png at 1.05", 0), 0u) << shots[0];
    host.advance(5.0);
    EXPECT_EQ(target->downs.size(), 2u);
    EXPECT_EQ(target->ups.back(), (Point{100, 50}));
    EXPECT_EQ(host.window().orientation(), InterfaceOrientation::Portrait);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(player.finished());
    // The last tap would make a third touch; the two are the first tap and the drag.
    EXPECT_EQ(target->downs.size(), 2u) << "nothing after quit";
}

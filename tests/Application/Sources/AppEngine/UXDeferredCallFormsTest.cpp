/*
 * Puts the forms of alert and sheet that name a target and its member functions through one table.
 * A row shows its form, compares the alert that reached the sink, presses one button and checks
 * which selector ran and when. HeldSink takes the place of the screen and keeps the answer
 * callback, while Panel is the target and writes down the call it got. Clock, sink and panel are
 * made anew for each row, so no answer carries over.
 */
#include "MTK/Nxux/UXDeferredAlert.h"
#include "MTK/Nxux/UXDeferredSheet.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>

namespace {

// Keeps the last alert and its answer, for the test to press a button when it likes.
struct HeldSink : Platform::AlertSink {
    using AlertSink::Show;
    // The using line above keeps the base class's other Show overloads visible, which this
    // override would otherwise hide.
    void Show(const Platform::Alert& shown, Answer answerWith) override
    {
        alert = shown, answer = std::move(answerWith);
    }
    Platform::Alert alert;
    Answer answer;
};

struct Panel {
    std::string ran;
    void cancel(const std::any& object) { record("cancel", object); }
    void first(const std::any& object) { record("first", object); }
    void second(const std::any& object) { record("second", object); }
    void record(const std::string& what, const std::any& object)
    {
        ran = what;
        // The pointer form of any_cast gives null for an empty object or another type, so the text
        // is added just when a string was passed: "second p1" with one, "second" without.
        if (const auto* text = std::any_cast<std::string>(&object))
            ran += " " + *text;
    }
};

} // namespace

TEST(UXDeferredCallForms, EachFormShowsItsButtonsAndRunsTheChosenSelectorOnItsTarget)
{
    using Show = std::function<void(UXDeferredAlert&, UXDeferredSheet&, const std::shared_ptr<Panel>&)>;
    const Show twoButtons = [](UXDeferredAlert& alerts, UXDeferredSheet&, const std::shared_ptr<Panel>& panel) {
        alerts.showWithTitle("Preset", "Exists.", panel, "Cancel", "Keep", "Replace", &Panel::cancel, &Panel::first,
                             &Panel::second, std::any(std::string("p1")));
    };
    // A sheet lists its choices first and cancel last, so cancel is index 2 here but index 0 in an
    // alert.
    const Show sheet = [](UXDeferredAlert&, UXDeferredSheet& sheets, const std::shared_ptr<Panel>& panel) {
        sheets.showWithTitle("Copy", panel, "Cancel", "Track 1", "Track 2", &Panel::cancel, &Panel::first,
                             &Panel::second);
    };
    const struct {
        const char* what;
        Show show;
        Platform::Alert expected;
        int pressed;
        bool dropTarget; // the target goes before the action is due
        double delay;    // when the selector runs after the press
        std::string ran;
    } cases[] = {
        {"message only",
         [](UXDeferredAlert& alerts, UXDeferredSheet&, const std::shared_ptr<Panel>&) {
             alerts.showWithMessage("Saved");
         },
         {"", "Saved", {"Done"}},
         0,
         false,
         0.1,
         ""},
        {"second other button",
         twoButtons,
         {"Preset", "Exists.", {"Cancel", "Keep", "Replace"}},
         2,
         false,
         0.1,
         "second p1"},
        {"cancel button", twoButtons, {"Preset", "Exists.", {"Cancel", "Keep", "Replace"}}, 0, false, 0.1, "cancel p1"},
        {"target gone within the delay",
         twoButtons,
         {"Preset", "Exists.", {"Cancel", "Keep", "Replace"}},
         2,
         true,
         0.1,
         ""},
        {"shorter form, empty titles end the list",
         [](UXDeferredAlert& alerts, UXDeferredSheet&, const std::shared_ptr<Panel>& panel) {
             // The empty first title ends the list, so "Two" is dropped as well, and the empty
             // cancel title becomes "Done". Index 0 still runs the cancel selector.
             alerts.showWithTitle("T", "M", panel, "", "", "Two", &Panel::cancel, &Panel::first, &Panel::second);
         },
         {"T", "M", {"Done"}},
         0,
         false,
         0.1,
         "cancel"},
        {"sheet first button", sheet, {"Copy", "", {"Track 1", "Track 2", "Cancel"}}, 0, false, 0.0, "first"},
        {"sheet second button", sheet, {"Copy", "", {"Track 1", "Track 2", "Cancel"}}, 1, false, 0.0, "second"},
        {"sheet cancel", sheet, {"Copy", "", {"Track 1", "Track 2", "Cancel"}}, 2, false, 0.0, "cancel"},
        {"sheet without cancel title",
         [](UXDeferredAlert&, UXDeferredSheet& sheets, const std::shared_ptr<Panel>& panel) {
             // Without a cancel title the sheet gives way to a plain alert: its title becomes the
             // message, the choices are dropped, and the action waits the alert's 0.1 s.
             sheets.showWithTitle("Nothing to copy", panel, "", "A", "B", &Panel::cancel, &Panel::first,
                                  &Panel::second);
         },
         {"Message", "Nothing to copy", {"Done"}},
         0,
         false,
         0.1,
         "cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::VirtualClock clock;
        HeldSink sink;
        UXDeferredAlert alerts(sink);
        UXDeferredSheet sheets(sink, alerts);
        auto panel = std::make_shared<Panel>();
        // Reads the panel without owning it, so that the test does not keep the target alive. It
        // must not be used once the panel is dropped.
        auto* seen = panel.get();
        c.show(alerts, sheets, panel);
        EXPECT_EQ(sink.alert, c.expected);
        ASSERT_TRUE(sink.answer);
        sink.answer(c.pressed);
        // Rows with a delay must show nothing at the press and still nothing at 0.099 s. The sheet
        // rows with delay 0 skip this.
        if (c.delay > 0) {
            EXPECT_EQ(seen->ran, "");
            clock.advance(c.delay - 0.001);
            EXPECT_EQ(seen->ran, "");
        }
        if (c.dropTarget) {
            // Let go at 0.099 s, after the answer but before the action is due; the next 0.01 s
            // carries the clock past 0.1 s.
            panel.reset();
            clock.advance(0.01);
            continue; // nothing ran: a call into the freed panel would fail under the sanitizer
        }
        // Brings the delayed rows to 0.101 s, and gives the sheets 0.002 s after the press.
        clock.advance(0.002);
        EXPECT_EQ(seen->ran, c.ran);
    }
}

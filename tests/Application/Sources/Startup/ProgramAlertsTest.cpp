// Where the program's alerts go: into the interface's window for the user to answer, or,
// without an interface, echoed and answered by the policy.

#include "Application/Sources/Startup/ProgramAlerts.h"
#include "Platform/UI/Modals/AlertView.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace {

using Platform::UI::AlertView;

// Records what became of one alert: the echoed text, whether the policy was asked, and which
// button's action ran. The actions and the policy capture this object, so it is declared before
// the ProgramAlerts that uses them.
struct Shown {
    std::ostringstream echo;
    bool policyAsked = false;
    std::string ran;

    void show(ProgramAlerts& program)
    {
        program.alerts().showWithTitle("Load Preset Failed", "bad data", {"Done", [this] { ran = "done"; }},
                                       {{"Retry", [this] { ran = "retry"; }}});
    }
    // Answers with index 1. "Done" is button 0 and "Retry" comes after it, so the recorded action
    // is "retry".
    UXDeferredAlert::AnswerPolicy retryPolicy()
    {
        return [this](const Platform::Alert&) -> std::optional<int> {
            policyAsked = true;
            return 1;
        };
    }
};

// Gives the first visible alert among the window's direct subviews, or null when there is none. A
// hidden alert counts as gone.
std::shared_ptr<AlertView> alertIn(Platform::UI::Window& window)
{
    for (const auto& view : window.subviews())
        if (auto alert = std::dynamic_pointer_cast<AlertView>(view); alert && alert->isVisible())
            return alert;
    return nullptr;
}

TEST(ProgramAlerts, WithAnInterfaceTheUserAnswersInTheWindow)
{
    TestSupport::UI::Host host("phone");
    Shown shown;
    ProgramAlerts program(host.windowPtr(), shown.echo, shown.retryPolicy());
    shown.show(program);
    const auto alert = alertIn(host.window());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Load Preset Failed");
    // A full second passes, well beyond the 0.2 in which the policy answers in the other test, so
    // silence here means it is not used.
    host.advance(1);
    EXPECT_FALSE(shown.policyAsked) << "nobody answers for the user";
    EXPECT_EQ(shown.ran, "");
    EXPECT_EQ(shown.echo.str(), "");

    // The tap is given in window coordinates, so the middle of the button is converted from the
    // button's own.
    const auto& retry = *alert->buttonAtIndex(1);
    host.tap(retry.convertPointTo({retry.bounds().midX(), retry.bounds().midY()}, nullptr));
    host.advance(0.2);
    EXPECT_EQ(shown.ran, "retry");
    EXPECT_EQ(alertIn(host.window()), nullptr);
}

TEST(ProgramAlerts, WithoutAnInterfaceEachIsALineAndThePolicyAnswers)
{
    TestSupport::UI::Host host("phone"); // the clock the delayed answer runs on
    Shown shown;
    ProgramAlerts program(nullptr, shown.echo, shown.retryPolicy());
    shown.show(program);
    // The policy's answer is delayed, so the clock has to move before the action can have run.
    host.advance(0.2);
    EXPECT_EQ(shown.echo.str(), "alert: Load Preset Failed: bad data [Done, Retry]\n");
    EXPECT_TRUE(shown.policyAsked);
    EXPECT_EQ(shown.ran, "retry");
    EXPECT_EQ(alertIn(host.window()), nullptr);
}

} // namespace

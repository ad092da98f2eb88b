// With the thread checks compiled in (a Debug build, the sanitizer tree), the interface's
// mutators stop the program when another thread calls them, naming the function, and pass
// on the main thread. Without them the checks are not there to test.

#include "Platform/RunLoop/MainThreadCheck.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/Control.h"
#include "Platform/UI/Views/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#if TONEWELL_THREAD_CHECKS
namespace {

using namespace Platform::UI;

// One mutator of each kind the interface has, on a small tree of the main thread's.
struct Mutation {
    const char* name;
    const char* stop; // what the stop says, as a pattern
    std::function<void()> call;
};

void OnAnotherThread(const std::function<void()>& call)
{
    std::thread other(call);
    other.join();
}

} // namespace
#endif

TEST(MainThreadCheckDeathTest, TheInterfaceChangedFromAnotherThreadStopsTheProgramAndFromTheMainThreadDoesNot)
{
#if !TONEWELL_THREAD_CHECKS
    GTEST_SKIP() << "built without TONEWELL_THREAD_CHECKS";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Platform::VirtualClock clock;
    auto window = Window::make(DeviceProfile::fromDevice(Platform::DeviceInfo{}));
    auto view = View::make({0, 0, 100, 100});
    auto control = std::make_shared<Control>();
    const LayoutLoader loader({}, nullptr, false);
    const Mutation mutations[] = {
        {"a view's tree", "View::attach.*called off the main thread", [&] { window->addSubview(view); }},
        {"a view's looks", "View::setHidden.*called off the main thread", [&] { view->setHidden(true); }},
        {"a control", "Control::setEnabled.*called off the main thread", [&] { control->setEnabled(false); }},
        {"a layout", "LayoutLoader::load.*called off the main thread", [&] { loader.load("NoSuchLayout", *view); }},
        {"the window", "Window::invalidate.*called off the main thread",
         [&] {
             window->invalidate({0, 0, 10, 10});
         }},
    };
    for (const Mutation& mutation : mutations) {
        SCOPED_TRACE(mutation.name);
        EXPECT_DEATH(OnAnotherThread(mutation.call), mutation.stop);
        mutation.call();
    }
    EXPECT_TRUE(view->isHidden());
    EXPECT_FALSE(control->isEnabled());
#endif
}

/*
 * Runs the callback from a repeating timer; changing the interval while it runs starts the timer
 * again with the new period.
 */
#include "Platform/UI/Views/DisplayLink.h"

#include "Platform/UI/Constants.h"

#include <algorithm>

namespace Platform::UI {

void DisplayLink::setFrameInterval(int interval)
{
    interval_ = std::max(1, interval);
    if (isRunning())
        start();
}

void DisplayLink::start()
{
    timer_.start(interval_ / Constants::kDisplayRefreshHz, true, [this] { call_(RunLoop::main().now()); });
}

} // namespace Platform::UI

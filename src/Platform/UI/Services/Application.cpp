/*
 * Keeps the list of windows without owning them, and passes memory warnings and life-cycle notices
 * on.
 */
#include "Platform/UI/Services/Application.h"

#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace Platform::UI {

Application& Application::shared()
{
    static Application application;
    return application;
}

void Application::addWindow(const std::shared_ptr<Window>& window)
{
    // Removing first keeps a window from being listed twice; one added again moves to the end.
    removeWindow(window.get());
    windows_.push_back(window);
}

void Application::removeWindow(const Window* window)
{
    std::erase_if(windows_, [window](const std::weak_ptr<Window>& w) {
        auto held = w.lock();
        // Entries whose window has died are swept out along the way.
        return !held || held.get() == window;
    });
}

std::vector<std::shared_ptr<Window>> Application::windows() const
{
    std::vector<std::shared_ptr<Window>> alive;
    for (const auto& w : windows_)
        if (auto window = w.lock())
            alive.push_back(window);
    return alive;
}

void Application::sendMemoryWarning()
{
    // windows() returns a separate list of owning pointers, so a controller may add or remove
    // windows during the loop.
    for (const auto& window : windows())
        if (auto root = window->rootViewController())
            root->sendMemoryWarning();
    post(kDidReceiveMemoryWarningNotice);
}

void Application::post(const char* name)
{
    if (notices_)
        notices_->Post(name, this);
}

} // namespace Platform::UI

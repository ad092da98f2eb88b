#pragma once
// The running interface as a whole: its windows, and the moments of its life (launched,
// becoming active or inactive, going to the background and back, ending), each posted as a
// notice on the application's notification center. A memory warning reaches every window's
// controllers and is posted too.

#include "Platform/Notifications/NotificationCenter.h"

#include <memory>
#include <vector>

namespace Platform::UI {

class Window;

class Application {
public:
    static constexpr const char* kDidFinishLaunchingNotice = "ApplicationDidFinishLaunching";
    static constexpr const char* kDidBecomeActiveNotice = "ApplicationDidBecomeActive";
    static constexpr const char* kWillResignActiveNotice = "ApplicationWillResignActive";
    static constexpr const char* kDidEnterBackgroundNotice = "ApplicationDidEnterBackground";
    static constexpr const char* kWillEnterForegroundNotice = "ApplicationWillEnterForeground";
    static constexpr const char* kWillTerminateNotice = "ApplicationWillTerminate";
    static constexpr const char* kDidReceiveMemoryWarningNotice = "ApplicationDidReceiveMemoryWarning";

    static Application& shared();

    void setNotificationCenter(NotificationCenter* notices) { notices_ = notices; }
    void addWindow(const std::shared_ptr<Window>& window);
    void removeWindow(const Window* window);
    std::vector<std::shared_ptr<Window>> windows() const;

    void didFinishLaunching() { post(kDidFinishLaunchingNotice); }
    void didBecomeActive() { post(kDidBecomeActiveNotice); }
    void willResignActive() { post(kWillResignActiveNotice); }
    void didEnterBackground() { post(kDidEnterBackgroundNotice); }
    void willEnterForeground() { post(kWillEnterForegroundNotice); }
    void willTerminate() { post(kWillTerminateNotice); }
    // To every window's root controller (which passes it on), then the notice.
    void sendMemoryWarning();

private:
    void post(const char* name);

    NotificationCenter* notices_ = nullptr;
    std::vector<std::weak_ptr<Window>> windows_;
};

} // namespace Platform::UI

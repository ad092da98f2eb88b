#pragma once
// The program's interface: the window for the device with its root screen, shown on the
// display with --window (with a script of input and a screenshot when asked), or drawn
// headless into a PNG file with --ui-snapshot.

#include "Application/Sources/Startup/InterfaceOptions.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace Platform::UI {
class Window;
class WindowHost;
class UiScriptPlayer;
} // namespace Platform::UI

class InterfaceSession {
public:
    static constexpr int kExitScript = 2;
    // How long the window shows before --screenshot takes it.
    static constexpr double kScreenshotDelaySeconds = 0.5;

    InterfaceSession(const InterfaceOptions& options, const Platform::DeviceInfo& device, const std::string& edition,
                     Platform::NotificationCenter& notices, std::ostream& err);
    ~InterfaceSession();

    // Shows the window and starts the script; `quit` ends the run with an exit code. An exit
    // code at once when the script cannot be read (2, naming its line).
    std::optional<int> start(std::function<void(int)> quit);

    // --ui-snapshot: 0 when the file was written, else 1 after saying why.
    static int writeSnapshot(const InterfaceOptions& options, const Platform::DeviceInfo& device,
                             const std::string& edition, std::ostream& err);

private:
    static std::shared_ptr<Platform::UI::Window>
    makeWindow(const Platform::DeviceInfo& device, const std::string& edition, Platform::NotificationCenter* notices);
    bool shot(const std::string& file);

    InterfaceOptions options_;
    std::ostream& err_;
    std::shared_ptr<Platform::UI::Window> window_;
    std::unique_ptr<Platform::UI::WindowHost> host_;
    std::unique_ptr<Platform::UI::UiScriptPlayer> player_;
};

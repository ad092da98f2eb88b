#pragma once
// The program's interface: the device's window with the main screen as its root,
// shown on the display with --window (with a script of input and a screenshot when asked),
// or drawn headless into a PNG file with --ui-snapshot. Pictures wait until the screen
// says it is ready (its splash gone), so both show the same screen.

#include "Application/Sources/Startup/InterfaceOptions.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace Platform::UI {
class ViewController;
class Window;
class WindowHost;
class UiScriptPlayer;
} // namespace Platform::UI

class InterfaceSession {
public:
    static constexpr int kExitScript = 2;
    // How long the window shows, once the screen is ready, before --screenshot takes it.
    static constexpr double kScreenshotDelaySeconds = 0.5;
    // How often readiness is asked, and how long a picture waits for it at most.
    static constexpr double kReadyPollSeconds = 0.1;
    static constexpr double kReadyTimeoutSeconds = 30.0;

    InterfaceSession(const InterfaceOptions& options, std::shared_ptr<Platform::UI::Window> window,
                     std::shared_ptr<Platform::UI::ViewController> root, std::function<bool()> ready,
                     std::ostream& err);
    ~InterfaceSession();

    // Shows the window and starts the script; `quit` ends the run with an exit code. An exit
    // code at once when the script cannot be read (2, naming its line).
    std::optional<int> start(std::function<void(int)> quit);
    // --ui-snapshot: draws the screen headless once it is ready, then quits with 0 when the
    // file was written, else 1 after saying why.
    void startSnapshot(std::function<void(int)> quit);
    // Told the window's new scale whenever the user resizes it, to keep it for the next run.
    void setScaleKeeper(std::function<void(float)> keep) { keepScale_ = std::move(keep); }

private:
    bool shot(const std::string& file);
    void whenReady(std::function<void()> then);

    InterfaceOptions options_;
    std::function<bool()> ready_;
    std::optional<double> readySince_;
    std::ostream& err_;
    std::shared_ptr<Platform::UI::Window> window_;
    std::unique_ptr<Platform::UI::WindowHost> host_;
    std::unique_ptr<Platform::UI::UiScriptPlayer> player_;
    std::function<void(float)> keepScale_;
};

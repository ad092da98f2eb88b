#pragma once
// The command line's interface options: a window on the display, its scale, a script of
// input, and pictures of the interface (from the window, or drawn headless).

#include <optional>
#include <string>
#include <vector>

struct InterfaceOptions {
    static constexpr float kMinimumWindowScale = 0.25f, kMaximumWindowScale = 4.0f;
    // The setting that keeps the scale the user last resized the window to.
    static constexpr const char* kWindowScaleKey = "WindowScale";

    bool window = false;
    bool noWindow = false; // --no-window: the headless screen even on a display
    float windowScale = 1.0f;
    bool windowScaleGiven = false; // --window-scale: this run's, over the kept one
    std::string scriptPath;        // --ui-script
    std::string screenshotPath;    // --screenshot: the window's pixels once it shows, then quit
    std::string snapshotPath;      // --ui-snapshot: drawn headless, then quit, without sound

    bool wanted() const { return window || !snapshotPath.empty(); }
    // A live run opens the window when a display answers unless told otherwise; an
    // offline run opens one only when asked.
    void chooseWindow(bool offline, bool displayAvailable)
    {
        if (!window && !noWindow && !offline && snapshotPath.empty())
            window = displayAvailable;
    }

    // When arguments[i] is one of these options: consumes it and its value and returns true
    // (error set when the value is wrong). False for any other argument.
    static bool Parse(const std::vector<std::string>& arguments, std::size_t& i, InterfaceOptions& options,
                      std::string& error);
    // The scale kept from an earlier run, unless the command line gave one; a kept value
    // out of range is ignored.
    void takeKeptScale(float kept)
    {
        if (!windowScaleGiven && kept >= kMinimumWindowScale && kept <= kMaximumWindowScale)
            windowScale = kept;
    }
    // After every option is read: what does not go together.
    std::string Check() const;
    static std::string Usage();
};

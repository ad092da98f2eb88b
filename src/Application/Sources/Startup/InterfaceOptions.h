#pragma once
// The command line's interface options: a window on the display, its scale, a script of
// input, and pictures of the interface (from the window, or drawn headless).

#include <optional>
#include <string>
#include <vector>

struct InterfaceOptions {
    bool window = false;
    float windowScale = 1.0f;
    std::string scriptPath;     // --ui-script
    std::string screenshotPath; // --screenshot: the window's pixels once it shows, then quit
    std::string snapshotPath;   // --ui-snapshot: drawn headless, then quit, without sound

    bool wanted() const { return window || !snapshotPath.empty(); }

    // When arguments[i] is one of these options: consumes it and its value and returns true
    // (error set when the value is wrong). False for any other argument.
    static bool Parse(const std::vector<std::string>& arguments, std::size_t& i, InterfaceOptions& options,
                      std::string& error);
    // After every option is read: what does not go together.
    std::string Check() const;
    static std::string Usage();
};

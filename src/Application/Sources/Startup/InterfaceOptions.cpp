/*
 * Reads the interface options one argument at a time, then judges them as a set. Parse() is
 * offered the argument at i and answers whether it is one of its own, moving i onto the value when
 * it takes one, so the caller has only to step on by one. Trouble with a single option goes into
 * error, while Check() finds the clashes that show only after the last argument.
 */
#include "Application/Sources/Startup/InterfaceOptions.h"

#include <charconv>
#include <cmath>

std::string InterfaceOptions::Usage()
{
    return "  --window                  show the interface in a window (a live run does when a display is available)\n"
           "  --no-window               no window, even on a display (offline runs never open one unless asked)\n"
           "  --window-scale FACTOR     window pixels per point (0.25 to 4; default the size the window was\n"
           "                            last resized to, else 1)\n"
           "  --ui-script FILE          with --window: play the input in FILE (wait, tap, drag, rotate, shot, quit)\n"
           "  --screenshot FILE         with --window: save the window as a PNG file once it shows, then quit\n"
           "  --ui-snapshot FILE        draw the interface without a window into a PNG file and exit\n";
}

bool InterfaceOptions::Parse(const std::vector<std::string>& arguments, std::size_t& i, InterfaceOptions& o,
                             std::string& error)
{
    // A reference to the option's own element, so it still names the option in messages after
    // value() has moved i on.
    const std::string& a = arguments[i];
    // Moves i only when something follows. With --ui-script as the last argument, i stays and
    // error reads "--ui-script needs a script file".
    auto value = [&](const char* what) -> std::optional<std::string> {
        if (i + 1 >= arguments.size()) {
            error = a + " needs " + what;
            return std::nullopt;
        }
        return arguments[++i];
    };
    if (a == "--window") {
        o.window = true;
    } else if (a == "--no-window") {
        o.noWindow = true;
    } else if (a == "--window-scale") {
        if (auto v = value("a factor")) {
            double scale = 0;
            const char* end = v->data() + v->size();
            auto [p, ec] = std::from_chars(v->data(), end, scale);
            // The number must use up the whole text, so "2x" is refused. The range test is negated
            // as a whole so that a NaN, which fails both comparisons, is refused too.
            if (ec != std::errc() || p != end || !(scale >= kMinimumWindowScale && scale <= kMaximumWindowScale))
                error = "--window-scale takes a factor from 0.25 to 4, not \"" + *v + "\"";
            // Stored even when the factor was refused, so error has to be looked at before the
            // scale is used.
            o.windowScale = static_cast<float>(scale);
            o.windowScaleGiven = true;
        }
    } else if (a == "--ui-script") {
        if (auto v = value("a script file"))
            o.scriptPath = *v;
    } else if (a == "--screenshot") {
        if (auto v = value("a PNG file"))
            o.screenshotPath = *v;
    } else if (a == "--ui-snapshot") {
        if (auto v = value("a PNG file"))
            o.snapshotPath = *v;
    } else {
        return false;
    }
    return true;
}

std::string InterfaceOptions::Check() const
{
    // Tests window as it stands now: if chooseWindow() ran earlier and found a display, that
    // satisfies this check as well as --window does.
    if ((!scriptPath.empty() || !screenshotPath.empty()) && !window)
        return "--ui-script and --screenshot need --window";
    if (window && noWindow)
        return "--window and --no-window cannot be used together";
    if (window && !snapshotPath.empty())
        return "--window and --ui-snapshot cannot be used together";
    return {};
}

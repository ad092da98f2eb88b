#pragma once
// Starting a desktop helper (xdg-email, xdg-open) found on the PATH, with its arguments as
// they are (no shell in between), and hearing on the main loop how it ended. A small thread
// waits for each child, so the main thread never does.

#include <functional>
#include <string>
#include <vector>

namespace Platform {

class ChildProcess {
public:
    // The exit status, or -1 when the program ended by a signal.
    using Exited = std::function<void(int status)>;

    // Whether `program` is an executable file in one of the PATH's folders.
    static bool OnPath(const std::string& program);
    // False when the program could not be started (then `exited` never runs). `exited`
    // runs on the main loop that was current when the call was made.
    static bool Start(const std::vector<std::string>& arguments, Exited exited);
};

} // namespace Platform

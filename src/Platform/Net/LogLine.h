#pragma once
// How the network and desktop services tell the user's log what went wrong: one line at a
// time, never a secret. Each service takes one; none given means standard error.

#include <functional>
#include <string>

namespace Platform {

using LogLine = std::function<void(const std::string&)>;

// `log`, or a writer of "tonewell: <line>" to standard error when it is empty.
LogLine OrStandardLog(LogLine log);

} // namespace Platform

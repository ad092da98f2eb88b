#pragma once
// The code that keeps the upload server closed to whoever merely finds its port: each start
// draws a new one, which the address shown to the user carries as its first path segment.

#include <string>
#include <string_view>

namespace AccessCode {

constexpr std::size_t kLength = 6;
// Letters and digits a user copies from the screen without doubt: no 0/O/o, 1/I/l/i.
constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghjkmnpqrstuvwxyz";

// From the system's random source.
std::string Draw();

} // namespace AccessCode

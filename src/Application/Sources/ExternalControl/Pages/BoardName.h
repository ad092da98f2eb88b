#pragma once
// The board keeps its name in twenty bytes of UTF-8: what the name field lets a player type,
// and how a name read back from a board is shown.

#include "Platform/UI/Text/TextFieldDelegate.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace BoardName {

inline constexpr std::size_t kMaxBytes = 20;

// Whether replacing `range` of `current` with `replacement` leaves a name the board takes;
// a replacement holding a line feed (the return key) is always let through.
bool acceptsEdit(std::string_view current, Platform::UI::TextRange range, std::string_view replacement);

// The name with every byte that starts no valid UTF-8 character shown as U+FFFD.
std::string shown(std::string_view name);

} // namespace BoardName

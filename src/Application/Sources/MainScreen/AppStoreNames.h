#pragma once
// The name each edition goes by in the application store, which the menu's rate and
// tell-a-friend links use; the empty text for an edition it does not know.

#include <string>
#include <string_view>

std::string AppStoreAppName(std::string_view edition);

#pragma once
// Texts about transfers (errors, log lines) name the address without its user part: any
// "scheme://user:password@host" in the text becomes "scheme://host".

#include <string>

namespace Platform {

std::string WithoutUserInfo(std::string text);

} // namespace Platform

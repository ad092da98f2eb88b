#pragma once
// The address of a page of the maker's store router that a promotion button opens:
// "https://<host>/remote_apps_interactions/router.php?R=GOLINK&A=..&V=..&D=..&TARGET=..",
// the program's bundle identifier, its version, the device's user identifier and the page's
// code, each percent-escaped as UTF-8. The host is a setting with no value in this source
// tree; while it is empty there is no address.

#include "Application/Sources/Contracts/IExternalControl.h"

#include <functional>
#include <string>
#include <string_view>

namespace StoreRouterLink {

// The same request router as the in-app menu's manual, support and news pages.
inline constexpr const char* kHostKey = "routerHost";
inline constexpr const char* kNotSetUpMessage = "This service is not set up in this build.";

// Hands the address of a target's page to the opener (the system's when none is given), or
// tells the player the service is not set up while the host setting is empty.
using Opener = std::function<void(const std::string& link)>;
void open(std::string_view target, const Opener& opener);

// Empty when the host is.
std::string address(std::string_view host, const IExternalControl::StoreLinkFacts& facts, std::string_view target);

} // namespace StoreRouterLink

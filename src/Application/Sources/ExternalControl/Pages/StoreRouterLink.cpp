#include "Application/Sources/ExternalControl/Pages/StoreRouterLink.h"

#include "MTK/Nxux/NXStringHelpers.h"

namespace StoreRouterLink {

std::string address(std::string_view host, const IExternalControl::StoreLinkFacts& facts, std::string_view target)
{
    if (host.empty())
        return {};
    return "https://" + std::string(host) +
           "/remote_apps_interactions/router.php?R=GOLINK&A=" + NXString::percentEscaped(facts.bundleIdentifier) +
           "&V=" + NXString::percentEscaped(facts.version) + "&D=" + NXString::percentEscaped(facts.userIdentifier) +
           "&TARGET=" + NXString::percentEscaped(target);
}

} // namespace StoreRouterLink

/*
 * Builds a store link and passes it on: open() reads the host setting and the program's facts,
 * address() joins them, and an empty result means there is nothing to open.
 */
#include "Application/Sources/ExternalControl/Pages/StoreRouterLink.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "MTK/Nxux/NXStringHelpers.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/UrlOpener/UrlOpener.h"

namespace StoreRouterLink {

std::string address(std::string_view host, const IExternalControl::StoreLinkFacts& facts, std::string_view target)
{
    if (host.empty())
        return {};
    // Only the query values are escaped. The host goes in as it stands, so it must come without a
    // scheme or a trailing slash.
    return "https://" + std::string(host) +
           "/remote_apps_interactions/router.php?R=GOLINK&A=" + NXString::percentEscaped(facts.bundleIdentifier) +
           "&V=" + NXString::percentEscaped(facts.version) + "&D=" + NXString::percentEscaped(facts.userIdentifier) +
           "&TARGET=" + NXString::percentEscaped(target);
}

void open(std::string_view target, const Opener& opener)
{
    const auto host = IAppServices::shared().userDefaults().StringForKey(kHostKey);
    // A missing setting counts as an empty host, so both lead to the alert.
    const std::string link = address(host.value_or(""), IExternalControl::shared().storeLinkFacts(), target);
    if (link.empty()) {
        IAppServices::shared().alerts().showWithMessage(kNotSetUpMessage);
        return;
    }
    if (opener)
        opener(link);
    else
        Platform::UrlOpener({}).open(link);
}

} // namespace StoreRouterLink

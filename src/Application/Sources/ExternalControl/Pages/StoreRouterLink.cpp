#include "Application/Sources/ExternalControl/Pages/StoreRouterLink.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/UrlOpener/UrlOpener.h"

#include <cctype>

namespace StoreRouterLink {

std::string escaped(std::string_view value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string address(std::string_view host, const IExternalControl::StoreLinkFacts& facts, std::string_view target)
{
    if (host.empty())
        return {};
    return "https://" + std::string(host) +
           "/remote_apps_interactions/router.php?R=GOLINK&A=" + escaped(facts.bundleIdentifier) +
           "&V=" + escaped(facts.version) + "&D=" + escaped(facts.userIdentifier) + "&TARGET=" + escaped(target);
}

void open(std::string_view target, const Opener& opener)
{
    const auto host = IAppServices::shared().userDefaults().StringForKey(kHostKey);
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

/*
 * Assembles HTTPS query addresses from a configured host and escaped values. Both builders first
 * test the host with IsPlainHost and return nullopt if it fails, because the host is joined to the
 * address unescaped. The router request draws on the stored identity, while the static menu
 * request takes all it needs as arguments.
 */
#include "MTK/GlobalMenu/ServerInteractions.h"

#include "MTK/Nxux/NXStringHelpers.h"

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// A host as a setting gives it: a name and perhaps a port, nothing that starts a path,
// a query or another authority.
bool IsPlainHost(std::string_view host)
{
    // An empty host counts as not set and is refused here, since the loop below would accept it.
    if (host.empty())
        return false;
    // Colon and brackets admit a port or a bracketed IPv6 literal; '/', '?', '#', '@' and '%' are
    // refused.
    for (const char c : host)
        if (!(IsUnreserved(static_cast<unsigned char>(c)) || c == ':' || c == '[' || c == ']'))
            return false;
    return true;
}

} // namespace

std::optional<std::string> ServerInteractions::remoteInteractionsUrlRequest(std::string_view requestCode) const
{
    if (!IsPlainHost(routerHost_))
        return std::nullopt;
    // The values are views into requestCode and identity_, so nothing is copied before escaping.
    const std::pair<const char*, std::string_view> keys[] = {
        {"R", requestCode},        {"A", identity_.bundleIdentifier},
        {"V", identity_.version},  {"D", identity_.deviceIdentifier},
        {"S", identity_.language}, {"H", identity_.hardware},
        {"O", identity_.system},   {"U", identity_.userName},
    };
    std::string url = "https://" + routerHost_ + "/remote_apps_interactions/router.php";
    char separator = '?';
    for (const auto& [key, value] : keys) {
        url += separator;
        url += key;
        url += '=';
        url += NXString::percentEscaped(value);
        // Only the first key follows '?'; later ones follow '&'.
        separator = '&';
    }
    return url;
}

std::optional<std::string> ServerInteractions::menuUpdateUrl(std::string_view menuHost,
                                                             std::string_view bundleIdentifier,
                                                             std::string_view version, std::string_view userName)
{
    if (!IsPlainHost(menuHost))
        return std::nullopt;
    std::string url = "https://" + std::string(menuHost) +
                      "/remote_apps_interactions/common/globalmenu/index.php?R=IAPMENU&A=" +
                      NXString::percentEscaped(bundleIdentifier) + "&V=" + NXString::percentEscaped(version) + "&D=asd";
    // An empty name drops the key here, whereas the router request sends "U=" with no value.
    if (!userName.empty())
        url += "&U=" + NXString::percentEscaped(userName);
    return url;
}

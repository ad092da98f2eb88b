#pragma once
// The addresses of the maker's request router and of the menu server's menu request. Every
// value in a query is percent-escaped as UTF-8 bytes, so a user name, a language or a system
// name can never add keys of its own. With no host set there is no address: the callers
// then make no request.

#include <optional>
#include <string>
#include <string_view>

// What the router is told about the program and the machine that asks.
struct RouterIdentity {
    std::string bundleIdentifier;
    std::string version;
    std::string deviceIdentifier; // the device's user identifier
    std::string language;         // the first of the preferred languages
    std::string hardware;         // the hardware platform's name
    std::string system;           // the system's name and version, "Linux 6.1"
    std::string userName;         // the stored user name, or empty
};

class ServerInteractions {
public:
    ServerInteractions(std::string routerHost, RouterIdentity identity)
        : routerHost_(std::move(routerHost)), identity_(std::move(identity))
    {
    }

    // "https://<router>/remote_apps_interactions/router.php?R=..&A=..&V=..&D=..&S=..&H=..&O=..&U=..".
    std::optional<std::string> remoteInteractionsUrlRequest(std::string_view requestCode) const;
    std::optional<std::string> openUserManualUrl() const { return remoteInteractionsUrlRequest("USERMAN"); }
    std::optional<std::string> openUserSupportUrl() const { return remoteInteractionsUrlRequest("SUPPORT"); }
    std::optional<std::string> learnMoreUrl() const { return remoteInteractionsUrlRequest("LEARNMR"); }
    std::optional<std::string> creditsUrl() const { return remoteInteractionsUrlRequest("CREDITS"); }
    std::optional<std::string> songsListURL() const { return remoteInteractionsUrlRequest("SONGLIST"); }

    // The menu server's question whether a newer menu archive exists; "&U=" only when a
    // user name is stored.
    static std::optional<std::string> menuUpdateUrl(std::string_view menuHost, std::string_view bundleIdentifier,
                                                    std::string_view version, std::string_view userName);

private:
    std::string routerHost_;
    RouterIdentity identity_;
};

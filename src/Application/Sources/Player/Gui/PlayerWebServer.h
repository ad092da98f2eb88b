#pragma once
// The Wi-Fi upload server the player's add-song menu starts. Each start makes a new server
// whose web root is "webroot" in the private folder, with the page's templates from the
// shipped resources and its pictures from those painted at build time, the upload cap of its setting, the interface the "wifiInterface" setting names
// and the user's language; while it runs it is announced on the local network by the
// publisher, made when the first server is.

#include "Application/Sources/Player/Gui/PlayerImportSources.h"
#include "Platform/Net/NetworkInterfaces.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class IWebImport;
namespace Platform {
class NotificationCenter;
class ServicePublisher;
class UserDefaults;
} // namespace Platform

struct PlayerWebServerSetup {
    std::filesystem::path privateFolder;
    std::filesystem::path resources; // the upload page's templates and their languages
    std::filesystem::path assets;    // the five files the page uses, copied into the web root
    Platform::NetworkInterfaces interfaces;
    int port = 8080; // 0: any free port
    std::string language;
    // None announces nothing.
    std::function<std::unique_ptr<Platform::ServicePublisher>()> makePublisher;

    // The program's: the system's interfaces, port 8080, the environment's language and the
    // system's publisher.
    static PlayerWebServerSetup OfThisMachine(std::filesystem::path privateFolder, std::filesystem::path resources,
                                              std::filesystem::path assets);
};

class PlayerWebServer : public std::enable_shared_from_this<PlayerWebServer> {
public:
    PlayerWebServer(Platform::NotificationCenter& notices, const Platform::UserDefaults& defaults,
                    PlayerWebServerSetup setup);
    ~PlayerWebServer();

    std::unique_ptr<IWebImport> make();
    // The menu's Wi-Fi source: servers made by this maker, which the sources keep alive, and
    // the page's files.
    void offerIn(PlayerImportSources& sources);

private:
    Platform::NotificationCenter& notices_;
    const Platform::UserDefaults& defaults_;
    PlayerWebServerSetup setup_;
    std::unique_ptr<Platform::ServicePublisher> publisher_;
};

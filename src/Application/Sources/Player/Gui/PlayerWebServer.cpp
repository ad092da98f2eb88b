/*
 * Turns the program's paths, settings and environment into upload servers ready for use.
 * OfThisMachine fills a setup, the maker keeps it, and offerIn gives the add-song sources a
 * callback that runs make when a server is wanted. The publisher belongs to the maker and is lent
 * to its servers as a plain pointer, so the maker must stay alive while they use it.
 */
#include "Application/Sources/Player/Gui/PlayerWebServer.h"

#include "libWebServerCode/Sources/IndexPage.h"
#include "libWebServerCode/Sources/WebImport.h"
#include "libWebServerCode/Sources/WebImportSettings.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Net/ServicePublisher.h"

#include <cstdlib>

PlayerWebServerSetup PlayerWebServerSetup::OfThisMachine(std::filesystem::path privateFolder,
                                                         std::filesystem::path resources, std::filesystem::path assets)
{
    PlayerWebServerSetup setup;
    setup.privateFolder = std::move(privateFolder);
    setup.resources = std::move(resources);
    setup.assets = std::move(assets);
    setup.language = IndexPage::PreferredLanguage([](const char* name) { return std::getenv(name); });
    setup.makePublisher = [] { return Platform::ServicePublisher::MakeSystem(); };
    return setup;
}

PlayerWebServer::PlayerWebServer(Platform::NotificationCenter& notices, const Platform::UserDefaults& defaults,
                                 PlayerWebServerSetup setup)
    : notices_(notices), defaults_(defaults), setup_(std::move(setup))
{
}

// Defined here because the header only forward-declares ServicePublisher, and unique_ptr needs the
// whole type to delete it.
PlayerWebServer::~PlayerWebServer() = default;

std::unique_ptr<IWebImport> PlayerWebServer::make()
{
    // Made on the first call and reused by later ones. With no factory set, the servers get a null
    // publisher.
    if (!publisher_ && setup_.makePublisher)
        publisher_ = setup_.makePublisher();
    WebImportSetup server;
    server.webRoot = setup_.privateFolder / "webroot";
    server.resources = setup_.resources;
    server.interfaces = setup_.interfaces;
    // The settings are read at this point, so a changed interface or upload cap takes effect with
    // the next server made.
    server.preferredInterface = defaults_.StringForKey("wifiInterface").value_or("");
    server.port = setup_.port;
    server.maxBody = WebImportSettings::MaxBody(defaults_);
    server.language = setup_.language;
    server.publisher = publisher_.get();
    return std::make_unique<WebImport>(notices_, std::move(server));
}

void PlayerWebServer::offerIn(PlayerImportSources& sources)
{
    // Needs a maker already held by a shared_ptr; otherwise shared_from_this throws. The captured
    // pointer keeps the maker alive as long as the callback exists.
    sources.makeServer = [self = shared_from_this()] { return self->make(); };
    sources.webResources = setup_.assets.string();
}

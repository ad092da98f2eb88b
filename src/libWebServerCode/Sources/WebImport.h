#pragma once
// The Wi-Fi upload server: a page on the local network where a browser sends songs into the
// songs folder of the web root. The server is not open to anyone who finds the port: each
// start draws an access code, the address shown is "http://<Wi-Fi address>:<port>/<code>",
// and every path outside "/<code>/" answers 404. It serves only the upload page and its five
// assets, never the songs; it refuses a body over the cap or beyond the free space (413).
// Requests run on the server's own threads; the delegate hears of uploads on the main loop.

#include "libWebServerCode/Sources/IWebImport.h"
#include "libWebServerCode/Sources/WebImportSettings.h"
#include "Platform/Net/NetworkInterfaces.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
} // namespace httplib

namespace Platform {
class ServicePublisher;
}

struct WebImportSetup {
    // Room an upload leaves on the disk.
    static constexpr std::uint64_t kSpareSpace = std::uint64_t(100) << 20; // 100 MiB

    std::filesystem::path webRoot;   // emptied of earlier uploads when the server is made
    std::filesystem::path resources; // the page's templates and their language variants
    Platform::NetworkInterfaces interfaces;
    std::string preferredInterface;                             // the "wifiInterface" setting
    int port = 8080;                                            // 0: any free port
    std::uint64_t maxBody = WebImportSettings::kDefaultMaxBody; // WebImportSettings::MaxBody
    std::string language;                                       // IndexPage::PreferredLanguage
    // Free bytes where the songs are stored; the file system's when empty.
    std::function<std::uint64_t()> freeSpace;
    Platform::ServicePublisher* publisher = nullptr; // not owned; none publishes nothing
};

class WebImport final : public IWebImport {
public:
    // The five files the page uses, which the import task copies into the web root.
    static const std::vector<std::string>& AssetNames();

    WebImport(Platform::NotificationCenter& notices, WebImportSetup setup);
    ~WebImport() override;

    void setDelegate(WebImportDelegate* delegate) override { delegate_ = delegate; }
    std::string webRoot() const override { return setup_.webRoot.string(); }
    // False, with nothing listening, without a Wi-Fi address or when the port is taken.
    bool start() override;
    void stop() override;

    // While started.
    const std::string& accessCode() const { return code_; }
    int port() const { return port_; }

private:
    std::filesystem::path songsFolder() const;
    void addRoutes();
    // The status a body is refused with before it is read (400, 413), or 0.
    int refusal(const httplib::Request& request) const;
    std::uint64_t freeSpace() const;
    void observe();

    Platform::NotificationCenter& notices_;
    WebImportSetup setup_;
    WebImportDelegate* delegate_ = nullptr;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    std::vector<Platform::NotificationObserver> observers_;
    std::string code_;
    int port_ = 0;
};

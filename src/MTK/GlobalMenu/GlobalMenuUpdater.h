#pragma once
// Keeps the menu's archive in the Caches folder, unpacks it, and asks the menu server for a
// newer one. The settings carry the state from run to run: "appVersionNumber" (the version
// the menu folder is for), "currentAppMenuMD5" (the archive last given to the unpacker),
// "downloadedAppMenuMD5" (a downloaded archive not yet unpacked) and
// "lastFullyUnzippedAppMenu" (the archive last unpacked whole).
//
// Nothing from outside replaces what works: a download replaces the archive only when it
// came over https with status 200, whole, with the digest the server announced; an archive
// is unpacked into a folder of its own that takes the menu's place only when every entry
// was written, inside it and within the limits. A new archive becomes the menu at the next
// start. Main thread; only the unpacking runs on a queue of its own.

#include "MTK/GlobalMenu/GlobalMenuDelegate.h"
#include "MTK/Nxux/NXZipArchive.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/LogLine.h"
#include "Platform/RunLoop/SerialQueue.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Platform {
class UserDefaults;
}

struct GlobalMenuUpdaterSetup {
    std::filesystem::path caches;          // the application's Caches folder
    std::filesystem::path bundledArchives; // where the shipped "<bundle identifier>.app.zip" lies
    std::string bundleIdentifier;
    std::string version;
    std::string menuServerHost; // empty: no menu request
    // A menu is a few pages and images: far below these.
    ZipLimits limits{std::uintmax_t{64} << 20, 4096, std::uintmax_t{256} << 20};
    std::size_t answerCap = 64 * 1024;  // the menu server's answer
    double requestTimeoutSeconds = 15;  // the menu request
    double downloadTimeoutSeconds = 60; // the archive
};

class GlobalMenuUpdater {
public:
    static constexpr const char* kVersionKey = "appVersionNumber";
    static constexpr const char* kCurrentKey = "currentAppMenuMD5";
    static constexpr const char* kDownloadedKey = "downloadedAppMenuMD5";
    static constexpr const char* kUnzippedKey = "lastFullyUnzippedAppMenu";

    GlobalMenuUpdater(GlobalMenuUpdaterSetup setup, Platform::UserDefaults& defaults, Platform::HttpClient& http,
                      Platform::LogLine log = {});
    ~GlobalMenuUpdater();
    GlobalMenuUpdater(const GlobalMenuUpdater&) = delete;
    GlobalMenuUpdater& operator=(const GlobalMenuUpdater&) = delete;

    // `reports` is the menu's delegate (told about progress), `delegate` the menu itself.
    void setReports(GlobalMenuDelegate* reports) { reports_ = reports; }
    void setDelegate(GlobalMenuUpdaterDelegate* delegate) { delegate_ = delegate; }

    // Once per run: the version check, the local check, then the menu request.
    void checkForDefaultMenus();
    // Asks the menu server; ignored while a request or a download runs.
    void requestMenuUpdate();
    bool requestRunning() const { return request_ != 0; }

    std::filesystem::path getMenuFolder() const { return setup_.caches / "menu"; }
    std::filesystem::path getUnzippedMenuFolder() const { return getMenuFolder() / "unzippedmenu"; }
    std::filesystem::path menuZipPath() const { return getMenuFolder() / menuZipName(setup_.bundleIdentifier); }
    static std::string menuZipName(const std::string& bundleIdentifier) { return bundleIdentifier + ".app.zip"; }

private:
    struct Alive {};

    void clearCacheForNewAppVersion();
    void checkAppMenu();
    void unzipMenu();
    void unzipFinished(const ZipExtraction& extraction, const std::filesystem::path& unpacked,
                       const std::string& digest);
    void createMenuJsonRequestConnection();
    void menuAnswer(const Platform::HttpResponse& response);
    void createMenuUpdateConnection(const std::string& url, const std::string& digest);
    void downloadFinished(const Platform::HttpResponse& response, const std::string& url, const std::string& digest);
    void downloadFailed(const std::string& why);
    bool makeMenuFolder();
    std::string archiveDigest() const;
    void store(const char* key, const std::string& value);
    void remove(const char* key);

    GlobalMenuUpdaterSetup setup_;
    Platform::UserDefaults& defaults_;
    Platform::HttpClient& http_;
    Platform::LogLine log_;
    GlobalMenuDelegate* reports_ = nullptr;
    GlobalMenuUpdaterDelegate* delegate_ = nullptr;
    Platform::TransferId request_ = 0; // the menu request or the download, one at a time
    bool noHostLogged_ = false;
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
    Platform::SerialQueue unpacker_;
};

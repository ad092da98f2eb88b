/*
 * Keeps three things in step: the archive file, the folder unpacked from it, and the digests in
 * the settings that tell how far each got. At the start the local check finds or copies an archive
 * and unpacks it if the digests do not show it as done, and then the server is asked. An answer
 * with another digest leads to a download that replaces the archive file and leaves a mark in the
 * settings. The unpacked pages stay as they are until a later local check finds that mark. Request
 * and download share one transfer id, which the destructor uses to cancel.
 */
#include "MTK/GlobalMenu/GlobalMenuUpdater.h"

#include "MTK/GlobalMenu/ServerInteractions.h"
#include "MTK/Nxux/NXMD5.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Folders/AtomicFile.h"
#include "Platform/Folders/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string Lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsHttps(const std::string& url) { return Lowercase(url.substr(0, 8)) == "https://"; }

// A text member of a JSON object, or empty.
std::string TextOf(const nlohmann::json& object, const char* key)
{
    // A member of another type, such as a number, counts as missing, so callers have to test for
    // empty alone.
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

GlobalMenuUpdater::GlobalMenuUpdater(GlobalMenuUpdaterSetup setup, Platform::UserDefaults& defaults,
                                     Platform::HttpClient& http, Platform::LogLine log)
    : setup_(std::move(setup)), defaults_(defaults), http_(http), log_(Platform::OrStandardLog(std::move(log)))
{
}

GlobalMenuUpdater::~GlobalMenuUpdater()
{
    // The transfer callbacks hold a bare `this`, without the `alive_` check the unpacking has, so
    // a running transfer must be cancelled before the members go.
    if (request_ != 0)
        http_.cancel(request_);
}

void GlobalMenuUpdater::checkForDefaultMenus()
{
    // The order matters: clearing removes the old version's archive, which makes checkAppMenu copy
    // the bundled one, and the request comes last so that the server's digest is compared with the
    // archive now in place.
    clearCacheForNewAppVersion();
    checkAppMenu();
    createMenuJsonRequestConnection();
}

void GlobalMenuUpdater::requestMenuUpdate()
{
    if (request_ == 0)
        createMenuJsonRequestConnection();
}

void GlobalMenuUpdater::store(const char* key, const std::string& value)
{
    defaults_.SetString(key, value);
    defaults_.Synchronize();
}

void GlobalMenuUpdater::remove(const char* key)
{
    defaults_.RemoveObjectForKey(key);
    defaults_.Synchronize();
}

void GlobalMenuUpdater::clearCacheForNewAppVersion()
{
    // With no stored version the optional is unequal to any text, so a first run clears too. The
    // digests may stay behind: without an archive file checkAppMenu does not look at them.
    if (defaults_.StringForKey(kVersionKey) == setup_.version)
        return;
    std::error_code error;
    fs::remove_all(getMenuFolder(), error);
    store(kVersionKey, setup_.version);
}

bool GlobalMenuUpdater::makeMenuFolder()
{
    std::error_code error;
    // A folder that already exists is no error here, so this can run before each use. The second
    // call overwrites `error`, so the test below judges the menu folder itself.
    fs::create_directories(setup_.caches, error);
    fs::create_directory(getMenuFolder(), error);
    if (fs::is_directory(getMenuFolder()) && !error)
        return true;
    log_("no menu this run: cannot make the menu folder " + getMenuFolder().string() + ": " + error.message());
    return false;
}

std::string GlobalMenuUpdater::archiveDigest() const
{
    // The digest is taken from the file as it lies on disk, not from the settings. An archive that
    // is missing or cannot be read gives an empty text, which menuAnswer finds unequal to any
    // announced digest, so a download can replace it.
    std::string bytes, reason;
    if (Platform::ReadRegularFile(menuZipPath(), static_cast<size_t>(setup_.limits.archiveBytes), bytes, reason) !=
        Platform::RegularFileRead::Read)
        return {};
    return NXDigest::MD5(bytes);
}

void GlobalMenuUpdater::checkAppMenu()
{
    if (!makeMenuFolder())
        return;
    std::error_code error;
    if (!fs::exists(menuZipPath(), error)) {
        // With no archive in the Caches folder, on a first run or after a version change, the
        // bundled one is copied and unpacked whatever the stored digests say.
        const fs::path bundled = setup_.bundledArchives / menuZipName(setup_.bundleIdentifier);
        if (!fs::copy_file(bundled, menuZipPath(), error)) {
            log_("no menu this run: cannot copy " + bundled.string() + ": " + error.message());
            return;
        }
        unzipMenu();
        return;
    }
    const auto current = defaults_.StringForKey(kCurrentKey);
    const auto downloaded = defaults_.StringForKey(kDownloadedKey);
    // A download waits when its digest differs from the archive last given to the unpacker:
    // downloaded "b" with current "a" does, a missing download key does not.
    const bool downloadWaits = downloaded && downloaded != current;
    // Catches an unpacking that was cut short. With current "b", downloaded "b" and unzipped "a"
    // no download waits, yet the unzipped key differs from the current one, so the archive is
    // unpacked again. The folder is tested as well, because the keys may outlast it.
    if (!downloadWaits && current && defaults_.StringForKey(kUnzippedKey) == current &&
        fs::is_directory(getUnzippedMenuFolder(), error)) {
        if (reports_)
            reports_->appMenuNeedsUpdate(false);
        // Nothing was unpacked, but the menu still needs this call: it is what makes it load its
        // first page.
        if (delegate_)
            delegate_->appMenuUpdateComplete();
        return;
    }
    if (reports_)
        reports_->appMenuNeedsUpdate(true);
    unzipMenu();
}

void GlobalMenuUpdater::unzipMenu()
{
    const std::string digest = archiveDigest();
    // Stored before the work begins, while the unzipped key follows on success. If the program
    // ends in between, the two differ and the next check starts over.
    store(kCurrentKey, digest);
    // Unpacked beside the menu, then swapped in whole: a refused or damaged archive never
    // leaves half a menu, and never touches the one there.
    const fs::path unpacked = getMenuFolder() / "unzippedmenu.new";
    // Shared by both closures: the worker fills it and the completion reads it. The worker holds
    // copies of the paths and limits and no `this`, so it does not depend on the updater's life.
    auto extraction = std::make_shared<ZipExtraction>();
    const fs::path archive = menuZipPath();
    const ZipLimits limits = setup_.limits;
    std::weak_ptr<Alive> alive = alive_;
    unpacker_.async(
        [extraction, archive, unpacked, limits] {
            std::error_code error;
            // Clears what an interrupted earlier unpacking may have left in this folder.
            fs::remove_all(unpacked, error);
            *extraction = ExtractZipArchive(archive, unpacked, limits);
        },
        [this, alive, extraction, unpacked, digest] {
            if (alive.lock())
                unzipFinished(*extraction, unpacked, digest);
        });
}

void GlobalMenuUpdater::unzipFinished(const ZipExtraction& extraction, const fs::path& unpacked,
                                      const std::string& digest)
{
    std::error_code error;
    if (extraction.complete) {
        // The old folder has to go first, as a rename onto a folder with content fails. The rename
        // then sets `error` anew, so the test below sees its result and not that of the removal.
        fs::remove_all(getUnzippedMenuFolder(), error);
        fs::rename(unpacked, getUnzippedMenuFolder(), error);
    }
    if (!extraction.complete || error) {
        // The reason is put into words before the next remove_all, which overwrites `error`.
        const std::string why = extraction.complete ? "cannot put it in place: " + error.message() : extraction.error;
        fs::remove_all(unpacked, error);
        log_("menu archive not unpacked: " + why);
        // An archive that cannot be opened at all is not reported: the next start tries again.
        if (extraction.opened && reports_)
            reports_->appMenuUnzipFailed();
        return;
    }
    remove(kDownloadedKey);
    // Now equal to the current key stored by unzipMenu, which lets a later checkAppMenu skip the
    // unpacking as long as no other download waits.
    store(kUnzippedKey, digest);
    if (reports_)
        reports_->appMenuUnzipFinished();
    if (delegate_)
        delegate_->appMenuUpdateComplete();
}

void GlobalMenuUpdater::createMenuJsonRequestConnection()
{
    const auto url = ServerInteractions::menuUpdateUrl(setup_.menuServerHost, setup_.bundleIdentifier, setup_.version,
                                                       defaults_.StringForKey("username").value_or(std::string()));
    if (!url) {
        // Requests may be asked for again and again in one run, so the missing host is logged
        // once.
        if (!noHostLogged_)
            log_("menu updates off: the setting \"menuServerHost\" names no host");
        noHostLogged_ = true;
        return;
    }
    log_("Menu update url: " + *url);
    Platform::HttpRequest request;
    request.url = *url;
    request.timeoutSeconds = setup_.requestTimeoutSeconds;
    request.bodyCap = setup_.answerCap;
    request_ = http_.send(std::move(request), [this](const Platform::HttpResponse& response) {
        // Cleared before the answer is handled, because menuAnswer may start the download and put
        // its id here. Clearing afterwards would wipe that id, and with it the guard in
        // requestMenuUpdate and the cancelling in the destructor.
        request_ = 0;
        menuAnswer(response);
    });
}

void GlobalMenuUpdater::menuAnswer(const Platform::HttpResponse& response)
{
    if (!response.ok || response.status != 200) {
        log_("menu request failed: " +
             (response.error.empty() ? "status " + std::to_string(response.status) : response.error));
        return;
    }
    // With exceptions switched off, malformed text gives a discarded value, which is no object and
    // so ends in the branch below.
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (!answer.is_object()) {
        log_("menu request: the answer is no JSON object");
        return;
    }
    const std::string url = TextOf(answer, "appurl");
    // Digests are compared as plain text later on, so an answer in capitals must be levelled here.
    const std::string digest = Lowercase(TextOf(answer, "appmd5"));
    // Without a digest nothing could tell a right archive from a wrong one.
    if (url.empty() || digest.empty() || digest == archiveDigest())
        return;
    if (reports_)
        reports_->appMenuNeedsUpdate(true);
    createMenuUpdateConnection(url, digest);
}

void GlobalMenuUpdater::createMenuUpdateConnection(const std::string& url, const std::string& digest)
{
    // Told before the address is tested, so the delegate sees a refused address as a download that
    // began and failed.
    if (reports_)
        reports_->appMenuDownloadStarted();
    if (!IsHttps(url)) {
        downloadFailed("the archive's address is not https: " + url);
        return;
    }
    Platform::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = setup_.downloadTimeoutSeconds;
    // The same limit archiveDigest reads with, so an archive accepted here is not too large to be
    // read back.
    request.bodyCap = static_cast<std::size_t>(setup_.limits.archiveBytes);
    request_ = http_.send(std::move(request), [this, url, digest](const Platform::HttpResponse& response) {
        request_ = 0;
        downloadFinished(response, url, digest);
    });
}

void GlobalMenuUpdater::downloadFinished(const Platform::HttpResponse& response, const std::string& url,
                                         const std::string& digest)
{
    if (!response.ok)
        return downloadFailed(url + ": " + response.error);
    if (response.status != 200)
        return downloadFailed(url + ": status " + std::to_string(response.status));
    // Checked on the bytes in memory, before the file on disk is touched, so a wrong archive
    // leaves the old one in place.
    if (NXDigest::MD5(response.body) != digest)
        return downloadFailed(url + ": the archive's digest is not the announced " + digest);
    if (!makeMenuFolder() || !Platform::WriteFileAtomically(menuZipPath(), response.body))
        return downloadFailed("cannot store " + menuZipPath().string());
    // Set after the file is written, so the mark does not announce an archive that could not be
    // stored. Nothing is unpacked here: the next checkAppMenu sees the mark. A further menu
    // request in this run compares with the new file and does not fetch it again.
    store(kDownloadedKey, digest);
    if (reports_)
        reports_->appMenuDownloadFinished();
}

void GlobalMenuUpdater::downloadFailed(const std::string& why)
{
    // The shared end of the refusals above. It changes none of the stored digests, so the next
    // menu request may try the download again.
    log_("menu archive not taken: " + why);
    if (reports_)
        reports_->appMenuDownloadFailed();
}

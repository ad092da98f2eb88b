/*
 * Takes the application through its launch, its changes of activation and the files it is asked to
 * open. didFinishLaunching() builds the product description and from it one of two screens, then
 * prepares the file directories, runs the one-time move of old documents and hands over the upload
 * credentials. Later activation calls go to whichever screen was made. Opening a file takes two
 * steps: handleOpenURL() only asks, and doOpenFile() imports once the user has agreed.
 */
#include "Application/Sources/Startup/KelvoAppDelegate.h"

#include "Application/Sources/AppEngine/EditionRegistration.h"
#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Editions/VornProductInformation.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

KelvoAppDelegate::KelvoAppDelegate(KelvoAppEngine& engine, SoundCloudEdition& upload, std::ostream& log)
    : engine_(engine), upload_(upload), log_(log)
{
}

KelvoAppDelegate::~KelvoAppDelegate()
{
    // Done here, while the screen still exists: members are destroyed only after this body. The
    // headless screen takes itself off in its own destructor.
    if (auto* studio = engine_.multiTrax();
        studio != nullptr && mainViewController_ && studio->GetBounceInterface() == mainViewController_.get())
        studio->SetBounceInterface(nullptr);
}

bool KelvoAppDelegate::didFinishLaunching(std::function<void(bool)> onPlayback, bool withInterface)
{
    const auto& services = engine_.services();
    const std::string identifier = BundleInfo::kIdentifierPrefix + services.edition;
    product_ = std::make_unique<ProductUI>(identifier, services.device);
    if (withInterface) {
        // The screen's callback carries no result, so whether playback started is read from the
        // engine when it fires.
        mainViewController_ = MainViewController::create(*product_, [this, onPlayback = std::move(onPlayback)] {
            if (onPlayback)
                onPlayback(engine_.isPlaying());
        });
        // The headless screen registers itself in its constructor; this one is registered here,
        // which is why the destructor above undoes it.
        if (auto* studio = engine_.multiTrax())
            studio->SetBounceInterface(mainViewController_.get());
    } else {
        viewController_ = std::make_unique<HeadlessMainScreen>(engine_, *product_, log_, std::move(onPlayback));
    }

    services.files->setupPrivateDirectory();
    services.files->createAndClenaupUserTemporary();
    upgradeFromVersion1toVersion2();

    if (EditionRegistration::IsKnownEdition(services.edition)) {
        const auto id =
            services.defaults->StringForKey(UploadClientIDSetting(services.edition)).value_or(std::string());
        const auto secret =
            services.defaults->StringForKey(UploadClientSecretSetting(services.edition)).value_or(std::string());
        // An edition without its pair makes no hand-over: the service stays unset.
        if (!id.empty() && !secret.empty())
            upload_.setClientID(id, secret, {});
    }
    return true;
}

void KelvoAppDelegate::applicationDidBecomeActive()
{
    // The first activation only sets the flag and reaches no screen, as the launch has just built
    // and started one. Calls are passed on from the second.
    if (!notFirstResume_) {
        notFirstResume_ = true;
        return;
    }
    if (viewController_)
        viewController_->applicationDidBecomeActive();
    if (mainViewController_)
        mainViewController_->applicationDidBecomeActive();
}

void KelvoAppDelegate::applicationWillResignActive()
{
    // Not held back by notFirstResume_: even the first call is passed on.
    if (viewController_)
        viewController_->applicationWillResignActive();
    if (mainViewController_)
        mainViewController_->applicationWillResignActive();
}

void KelvoAppDelegate::upgradeFromVersion1toVersion2()
{
    auto& defaults = *engine_.services().defaults;
    if (defaults.BoolForKey(kMigrationKey))
        return;
    // Set before the work begins, so the move is attempted once, also when there is no userSongs
    // folder and the function returns early.
    defaults.SetBool(kMigrationKey, true);

    const auto& files = *engine_.services().files;
    std::error_code ec;
    const fs::path documents = files.appDocumentsPath();
    fs::remove(documents / "lastnews.xml", ec);
    const fs::path songs = documents / "userSongs";
    if (!fs::is_directory(songs, ec))
        return;
    // The paths are collected before anything moves, because changing a directory tree while an
    // iterator walks it gives no dependable listing.
    std::vector<fs::path> entries;
    for (auto it = fs::recursive_directory_iterator(songs, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec))
            entries.push_back(it->path());
    for (const auto& entry : entries)
        NXFileManager::moveFile(entry.string(), documents.string());
    fs::remove_all(songs, ec);
}

bool KelvoAppDelegate::handleOpenURL(const std::string& url)
{
    static constexpr std::string_view kFileScheme = "file://";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Any other URL is left to the caller.
    if (url.rfind(kFileScheme, 0) != 0)
        return false;
    const std::string path = url.substr(kFileScheme.size());
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // The button keeps its own copy of the path, as the answer comes after this function has
    // returned. It also holds this object's pointer, so the delegate must still exist when Ok is
    // pressed.
    engine_.services().alerts->showWithTitle("Open \"" + name + "\" ?", {}, UXDeferredAlert::Button{"Cancel", {}},
                                             {UXDeferredAlert::Button{"Ok", [this, path] { doOpenFile(path); }}});
    // True means the URL was taken on and the question asked, not that the file was imported.
    return true;
}

void KelvoAppDelegate::doOpenFile(const std::string& path)
{
    const fs::path documents = engine_.services().files->appDocumentsPath();
    const fs::path source = path;
    const fs::path destination = documents / source.filename();
    // The copy goes to a temporary name beside the destination and is renamed over it, so
    // a failed copy leaves the old file; the source is the user's own file and stays.
    const fs::path temporary = documents / ("." + source.filename().string() + ".import");
    std::error_code ec;
    // A path that ends in a slash has no file name, and a directory is not a regular file without
    // that being an error. The code is therefore set by hand, so that the steps below are skipped.
    if (source.filename().empty() || !fs::is_regular_file(source, ec))
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    // Each step runs only while ec is clear, so the first failure skips the rest and its message
    // is the one shown.
    if (!ec)
        fs::create_directories(documents, ec);
    if (!ec)
        fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(temporary, destination, ec);
    if (ec) {
        std::error_code ignored;
        // The clean-up has its own error code, since ec still holds the reason that the alert is
        // about to show.
        fs::remove(temporary, ignored);
        engine_.services().alerts->showWithMessage("An error occurred while importing your file. " + ec.message());
    } else {
        engine_.services().alerts->showWithMessage("Import successful.");
    }
    std::error_code ignored;
    fs::remove_all(documents / "Inbox", ignored);
}

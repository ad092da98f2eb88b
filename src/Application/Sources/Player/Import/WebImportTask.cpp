/*
 * Receives songs over Wi-Fi for as long as a server object lives in webImport_. run() starts the
 * server first and opens the progress view only on success; after that the server drives the task
 * through its delegate calls, which report the address, the progress and the stored files.
 * cleanup() undoes it all, from abort() or from the destructor, and webImport_ being set is what
 * tells the destructor that a server is still running.
 */
#include "Application/Sources/Player/Import/WebImportTask.h"

#include "MTK/PhoneAudioDecoder/UniqueFileNames.h"
#include "libWebServerCode/Sources/UploadNames.h"
#include "libWebServerCode/Sources/WebImport.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/RunLoop/RunLoop.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

WebImportTask::WebImportTask(const ImportTaskContext& context, PlayerScreenHost& player, ServerFactory makeServer,
                             std::string resourcesFolder)
    : ImportTask(context), player_(player), makeServer_(std::move(makeServer)),
      resourcesFolder_(std::move(resourcesFolder))
{
}

WebImportTask::~WebImportTask()
{
    // The delayed call made in transferEnds() captures this, so it must not outlive the task.
    // After abort() webImport_ is null and cleanup() does not run twice.
    Platform::RunLoop::main().cancelPerforms(this);
    if (webImport_)
        cleanup();
}

void WebImportTask::run()
{
    if (!startStopServer(true)) {
        alerts().Show({"Error", "Could not start file receive. You need a wifi connection.", {"OK"}});
        return;
    }
    openProgressView();
    // The address may be reported while the server is still starting, before the view is open, so
    // the kept copy is shown here.
    view().setAuxText1(urlToDisplay_);
}

bool WebImportTask::startStopServer(bool start)
{
    if (!start) {
        if (webImport_)
            webImport_->stop();
        webImport_.reset();
        return true;
    }
    view().setAuxText1("Starting up...");
    webImport_ = makeServer_();
    if (!webImport_)
        return false;
    // The page files are in place and the delegate is set before start(), so the server has its
    // page and a listener from its first moment.
    copyPageFiles(webImport_->webRoot());
    webImport_->setDelegate(this);
    if (!webImport_->start()) {
        webImport_->setDelegate(nullptr);
        webImport_.reset();
        return false;
    }
    return true;
}

void WebImportTask::copyPageFiles(const std::string& webRoot) const
{
    std::error_code error;
    fs::create_directories(webRoot, error);
    for (const std::string& name : WebImport::AssetNames()) {
        const fs::path from = fs::path(resourcesFolder_) / name;
        const fs::path to = fs::path(webRoot) / name;
        if (!fs::is_regular_file(from, error))
            continue;
        // Whole contents are compared, so a changed page replaces the old copy while an identical
        // one is not written again. Errors go to the error code, so one file that cannot be copied
        // does not stop the rest.
        if (!fs::exists(to, error) || Contents(from) != Contents(to))
            fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    }
}

void WebImportTask::visibleWebAddress(const std::string& url)
{
    urlToDisplay_ = url;
    view().setAuxText1(url);
}

void WebImportTask::transferredSuccessful(const std::string& storedPath, const std::string& uploadedName)
{
    std::error_code error;
    // The name is checked first, so a refused upload never reaches the move. An empty result from
    // the move means the file was not placed.
    if (UploadNames::IsAcceptableUpload(uploadedName) &&
        !UniqueFileNames::MoveWithoutReplacing(storedPath, player_.songReadyDestination(), uploadedName).empty())
        return;
    // Refused or not placed: the server's copy is dropped, nothing of the user's is touched.
    fs::remove(storedPath, error);
}

void WebImportTask::transferStarts()
{
    // A new upload within a second of the last one would otherwise have its meter hidden by the
    // pending call from transferEnds().
    Platform::RunLoop::main().cancelPerforms(this);
    view().setProgressHidden(false);
    view().setProgress(0.0f);
}

// The server counts from 0 to 100 and the view from 0 to 1, so 45 becomes 0.45.
void WebImportTask::transferProgress(float percent) { view().setProgress(percent / 100.0f); }

void WebImportTask::transferEnds()
{
    view().setProgress(1.0f);
    Platform::RunLoop::main().performAfter(1.0, this, 0, [this] { view().setProgressHidden(true); });
}

void WebImportTask::abort() { cleanup(); }

void WebImportTask::cleanup()
{
    closeProgressView();
    startStopServer(false);
    player_.resetAddSongButton();
    player_.checkRefreshSongs();
}

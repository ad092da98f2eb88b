/*
 * Imports the picked songs one after another, each through two conversions: importer_ writes a
 * private WAV, then converter_ turns that into the file in the songs folder. The picked songs wait
 * in collection_, and the front one stays there until its second conversion ends, because its
 * title names the result. The chain runs importCollection, AVImporterFinished, convertFile,
 * decodeDone, continueImport and back to importCollection until the queue is empty. A song that
 * fails ends the whole import instead of being skipped.
 */
#include "Application/Sources/Player/Import/AVImporterTask.h"

#include "libWebServerCode/Sources/UploadNames.h"
#include "MTK/Nxux/NXPathHelpers.h"
#include "MTK/PhoneAudioDecoder/UniqueFileNames.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/RunLoop/RunLoop.h"

#include <filesystem>

namespace {

const Platform::Alert kImportFailed{"Library Import Failed",
                                    "An error occurred while importing a song from your library. Please try "
                                    "converting selected songs to WAV format.",
                                    {"OK"}};

} // namespace

AVImporterTask::AVImporterTask(const ImportTaskContext& context, PlayerScreenHost& player, const MusicLibrary& library,
                               MusicLibraryPicker& picker, std::string temporaryFolder)
    : ImportTask(context), player_(player), library_(library), picker_(picker),
      temporaryFolder_(std::move(temporaryFolder)), converter_(temporaryFolder_)
{
    converter_.setDelegate(this);
    converter_.setReplacesDestination(false);
}

AVImporterTask::~AVImporterTask()
{
    // The delayed cleanup captures this task, so it must be cancelled before the task goes away.
    Platform::RunLoop::main().cancelPerforms(this);
    picker_.dismiss();
    if (importer_)
        importer_->abort();
    converter_.abort();
    closeProgressView();
}

void AVImporterTask::run()
{
    // False means the player is still owed a song refresh for this run; resetParents pays it once
    // and sets the flag.
    isEngineClear_ = false;
    progress_ = 0.0f;
    if (!isAVImportAvailable(library_)) {
        abort();
        return;
    }
    picker_.show(
        library_.items(),
        [this](std::vector<MusicLibraryItem> items) { mediaPickerDidPickMediaItems(std::move(items)); },
        [this] { mediaPickerDidCancel(); });
}

void AVImporterTask::mediaPickerDidPickMediaItems(std::vector<MusicLibraryItem> items)
{
    // Fixed here because the queue shrinks later while the meter's shares still divide by the full
    // count. An empty pick divides nothing: importCollection goes straight to its finished branch.
    itemsToImport_ = static_cast<int>(items.size());
    picker_.dismiss();
    openProgressView();
    collection_.assign(items.begin(), items.end());
    showProgress(0.0f);
    importCollection();
}

void AVImporterTask::mediaPickerDidCancel()
{
    // Called directly, since the progress view was not opened and closeProgressView would return
    // before reaching this call.
    player_.onSongsImportDone();
    picker_.dismiss();
}

void AVImporterTask::showProgress(float progress) { view().setProgress(progress); }

void AVImporterTask::importCollection()
{
    if (collection_.empty()) {
        showProgress(1.0f);
        // The delay leaves the full meter on screen for a moment before the view closes.
        Platform::RunLoop::main().performAfter(0.1, this, 0, [this] { cleanup(); });
        return;
    }
    const MusicLibraryItem& item = collection_.front();
    // Decoded under a name of its own, so two songs of one title never meet.
    const std::string output = UniqueFileNames::CreateUniqueFile(temporaryFolder_, "import-", ".wav");
    importer_ = output.empty() ? nullptr : AVImporter::importerWithAsset(item, output, temporaryFolder_, *this);
    if (!importer_) {
        if (!output.empty())
            std::filesystem::remove(output);
        alerts().Show(kImportFailed);
        abort();
        return;
    }
    // With 4 songs a third of a share is 1/12, so the first song brings the meter to 0.083 here,
    // 0.167 once its WAV is written and 0.25 when it is converted.
    progress_ += 1.0f / (3.0f * static_cast<float>(itemsToImport_));
    showProgress(progress_);
}

void AVImporterTask::AVImporterFinished()
{
    std::error_code error;
    if (!importer_ || !std::filesystem::exists(importer_->outputPath(), error)) {
        abort();
        return;
    }
    progress_ += 1.0f / (3.0f * static_cast<float>(itemsToImport_));
    showProgress(progress_);
    convertFile(importer_->outputPath());
}

void AVImporterTask::AVImporterFailed()
{
    // Both calls end in resetParents and closeProgressView, whose guards keep the player from
    // being told twice. The alert comes last, after the progress view has closed.
    cleanup();
    abort();
    alerts().Show(kImportFailed);
}

void AVImporterTask::convertFile(const std::string& path)
{
    const MusicLibraryItem& item = collection_.front();
    const std::string fallback = NXPath::pathWithoutExtension(NXPath::pathFileName(item.path));
    const std::string name = UploadNames::TitleAsFileName(item.title, fallback) + ".wav";
    if (!converter_.convertFile(path, player_.songReadyDestination() + "/" + name))
        abort();
}

void AVImporterTask::decodeProgress(float percent)
{
    // The divisor is 3 thirds times 100 percent. With 2 songs, the first one half converted shows
    // 0.333 + 50/600 = 0.417. The stored progress_ is left alone, so successive reports do not add
    // up.
    showProgress(progress_ + percent / (300.0f * static_cast<float>(itemsToImport_)));
}

void AVImporterTask::decodeDone()
{
    std::error_code ignored;
    // The private WAV has served its purpose once the converted file is written.
    if (importer_)
        std::filesystem::remove(importer_->outputPath(), ignored);
    continueImport();
}

void AVImporterTask::decodeFailedWithError(const std::string&) { abort(); }

void AVImporterTask::continueImport()
{
    collection_.pop_front();
    // Computed from the queue instead of adding the last third, so rounding errors do not build
    // up: with 1 of 3 songs left it is 0.667.
    progress_ = 1.0f - static_cast<float>(collection_.size()) / static_cast<float>(itemsToImport_);
    showProgress(progress_);
    // Can be freed here because this step is reached from converter_'s callback, not from the
    // importer's own.
    importer_.reset();
    importCollection();
}

void AVImporterTask::cleanup()
{
    picker_.dismiss();
    collection_.clear();
    // The importer may be the one reporting: it is stopped here and released later.
    if (importer_)
        importer_->abort();
    closeProgressView();
    resetParents();
}

void AVImporterTask::abort()
{
    if (importer_)
        importer_->abort();
    converter_.abort();
    resetParents();
    closeProgressView();
}

void AVImporterTask::resetParents()
{
    // cleanup and abort can both run for one import, and the player should refresh its list once.
    if (isEngineClear_)
        return;
    isEngineClear_ = true;
    player_.checkRefreshSongs();
}

void AVImporterTask::closeProgressView()
{
    // Makes repeated closing harmless: the player is told just when an open view closes. The
    // destructor relies on this too.
    if (!progressOpened())
        return;
    UserInterfaceTask::closeProgressView();
    player_.resetAddSongButton();
    player_.onSongsImportDone();
}

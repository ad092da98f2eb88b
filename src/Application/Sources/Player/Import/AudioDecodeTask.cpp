/*
 * Runs one conversion for the player screen: runDecoding starts it, the converter's callbacks move
 * the meter and finish the job, and cleanup serves both abort and the destructor. The two stored
 * paths carry the song and its copy from the start to decodeDone.
 */
#include "Application/Sources/Player/Import/AudioDecodeTask.h"

#include "MTK/Nxux/NXFileManager.h"

AudioDecodeTask::AudioDecodeTask(const ImportTaskContext& context, PlayerScreenHost& player,
                                 const std::string& temporaryFolder)
    : ImportTask(context), player_(player), converter_(temporaryFolder)
{
    converter_.setDelegate(this);
}

AudioDecodeTask::~AudioDecodeTask() { cleanup(); }

void AudioDecodeTask::runDecoding(const std::string& songPath)
{
    NXFileManager::createDirectoryAtPath(player_.convertedAudioFilesFolder());
    const std::string destination = ConvertedCopyPath(player_, songPath);
    if (!converter_.convertFile(songPath, destination))
        return;
    // Stored after the converter accepts the song, so a refused song leaves the earlier paths as
    // they were.
    sourcePath_ = songPath;
    destinationPath_ = destination;
    openProgressView();
}

// The converter reports 0 to 100 and the meter takes 0 to 1, so 50 becomes 0.5.
void AudioDecodeTask::decodeProgress(float percent) { view().setProgress(percent / 100.0f); }

void AudioDecodeTask::decodeDone()
{
    // Comes before playAgainDecoded, because the screen recognises a current copy by its date.
    NXFileManager::copyFileModificationDateFrom(sourcePath_, destinationPath_);
    player_.playAgainDecoded();
    closeProgressView();
}

void AudioDecodeTask::decodeFailedWithError(const std::string&) { closeProgressView(); }

void AudioDecodeTask::abort() { cleanup(); }

void AudioDecodeTask::cleanup()
{
    converter_.abort();
    closeProgressView();
    sourcePath_.clear();
    destinationPath_.clear();
}

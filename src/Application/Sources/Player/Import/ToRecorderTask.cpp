/*
 * Puts a song on a recorder track in two stages. The first finds a WAV to copy: the song itself,
 * its current converted copy or a fresh conversion. The second runs that through copier_, with
 * voice cancelling if asked, into a temporary file that the recorder takes over. finalPath_ serves
 * both stages, naming the converted copy first and the temporary file afterwards.
 */
#include "Application/Sources/Player/Import/ToRecorderTask.h"

#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/NXPathHelpers.h"
#include "Platform/Alerts/AlertSink.h"

ToRecorderTask::ToRecorderTask(const ImportTaskContext& context, PlayerScreenHost& player,
                               RecorderTrackTarget& recorder, const std::string& temporaryFolder,
                               std::string sourcePath, bool doVoiceCancel)
    : ImportTask(context), player_(player), recorder_(recorder), converter_(temporaryFolder),
      sourcePath_(std::move(sourcePath)), doVoiceCancel_(doVoiceCancel)
{
    converter_.setDelegate(this);
    copier_.setDelegate(this);
}

ToRecorderTask::~ToRecorderTask()
{
    // The members are destroyed after this body, and by then they must not call back into the
    // task.
    copier_.setDelegate(nullptr);
    converter_.setDelegate(nullptr);
}

void ToRecorderTask::run()
{
    Platform::Alert sheet{"Copy Song to Recorder", "", {}};
    for (int track = 1; track <= kTracks; ++track)
        sheet.buttons.push_back("Track " + std::to_string(track));
    sheet.buttons.push_back("Cancel");
    alerts().Show(sheet, [this](int index) { actionSheetClickedButtonAtIndex(index); });
}

void ToRecorderTask::actionSheetClickedButtonAtIndex(int index)
{
    // Cancel sits at index kTracks, just past the tracks, so it leaves here along with negative
    // indexes. "Track 1" is index 0.
    if (index < 0 || index >= kTracks)
        return;
    selectedTrack_ = index;
    if (!recorder_.checkDataForTrack(index)) {
        proceedWithTask();
        return;
    }
    alerts().Show({"", "Audio on the selected track will be replaced and cannot be undone, continue?", {"No", "Yes"}},
                  [this](int answer) {
                      // "Yes" is the second button; other answers leave the track alone.
                      if (answer == 1)
                          proceedWithTask();
                  });
}

void ToRecorderTask::proceedWithTask()
{
    openProgressView();
    if (player_.isPlayable(sourcePath_)) {
        startAsyncCopyForRecorder(sourcePath_);
        return;
    }
    const std::string copy = ConvertedCopyPath(player_, sourcePath_);
    // An equal date marks the copy as made from the song as it is now. A song changed since then
    // has another date and is decoded again.
    if (NXFileManager::fileExistsAtPathAndHaveSameModificationDateOf(copy, sourcePath_)) {
        startAsyncCopyForRecorder(copy);
        return;
    }
    NXFileManager::createDirectoryAtPath(player_.convertedAudioFilesFolder());
    // Set before the conversion starts, because decodeDone reads it.
    finalPath_ = copy;
    if (!converter_.convertFile(sourcePath_, copy)) {
        alerts().Show({"", "Unknown decode error", {"OK"}});
        closeProgressView();
    }
}

void ToRecorderTask::decodeProgress(float percent) { view().setProgress(percent / 100.0f); }

void ToRecorderTask::decodeDone()
{
    // Without this date the check in proceedWithTask would miss the copy and decode the song again
    // next time.
    NXFileManager::copyFileModificationDateFrom(sourcePath_, finalPath_);
    startAsyncCopyForRecorder(finalPath_);
}

void ToRecorderTask::decodeFailedWithError(const std::string&) { closeProgressView(); }

void ToRecorderTask::startAsyncCopyForRecorder(std::string path) // by value: it may be finalPath_ itself
{
    NXFileManager::createDirectoryAtPath(player_.convertedAudioFilesFolder());
    // The added ending keeps the output apart from its source: "a.mp3.wav" becomes
    // "a.mp3.wav.torec.wav". This matters because copyFrom deletes whatever is at the destination
    // before writing.
    finalPath_ = player_.convertedAudioFilesFolder() + "/" + NXPath::pathFileName(path) + ".torec.wav";
    // The meter starts over, as decoding and copying each fill it from 0 to 1.
    view().setProgress(0.0f);
    if (!copier_.copyFrom(path, finalPath_, doVoiceCancel_)) {
        alerts().Show({"", "File copy error", {"OK"}});
        closeProgressView();
    }
}

void ToRecorderTask::renderVoiceCancellerProgress(float fraction) { view().setProgress(fraction); }

void ToRecorderTask::renderVoiceCancellerDone()
{
    // The file is passed as temporary, so the recorder may move it away and finalPath_ should not
    // be relied on afterwards.
    recorder_.copyPlayerPath(finalPath_, true, selectedTrack_);
    closeProgressView();
}

// Reached when a read or write fails partway; a copy that cannot start is reported in
// startAsyncCopyForRecorder instead.
void ToRecorderTask::renderVoiceCancellerFailed()
{
    alerts().Show({"", "File copy failed", {"OK"}});
    closeProgressView();
}

void ToRecorderTask::abort()
{
    // No "File copy failed" for a copy the user cancelled.
    copier_.setDelegate(nullptr);
    copier_.abort();
    // Attached again so that a later run of this task still gets its progress and result.
    copier_.setDelegate(this);
    converter_.abort();
    closeProgressView();
}

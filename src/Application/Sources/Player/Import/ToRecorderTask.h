#pragma once
// Copies the selected song to one of the eight recorder tracks: the player asks which track,
// asks again before replacing a track that holds audio, decodes the song when the file
// player cannot play it as it is (unless its converted copy is current), copies it (through
// the voice canceller when asked) to "<name>.torec.wav" in the converted folder, and hands
// that file to the recorder.

#include "Application/Sources/Player/Import/PlayerScreenHost.h"
#include "Application/Sources/Player/Import/RecorderTrackTarget.h"
#include "Application/Sources/Player/Import/RenderVoiceCanceller.h"
#include "Application/Sources/Player/Import/ImportTask.h"
#include "MTK/PhoneAudioDecoder/AudioFileConverter.h"

class ToRecorderTask final : public ImportTask,
                             private AudioFileConverterDelegate,
                             private RenderVoiceCancellerDelegate {
public:
    static constexpr int kTracks = 8;

    // The song's path is kept as given.
    ToRecorderTask(const ImportTaskContext& context, PlayerScreenHost& player, RecorderTrackTarget& recorder,
                   const std::string& temporaryFolder, std::string sourcePath, bool doVoiceCancel);
    ~ToRecorderTask() override;

    // Asks for the track ("Track 1" to "Track 8", then "Cancel").
    void run() override;
    void actionSheetClickedButtonAtIndex(int index);
    void abort() override;

    int selectedTrack() const { return selectedTrack_; }
    const std::string& finalPath() const { return finalPath_; }

private:
    void proceedWithTask();
    void startAsyncCopyForRecorder(std::string path);
    void decodeProgress(float percent) override;
    void decodeDone() override;
    void decodeFailedWithError(const std::string& message) override;
    void renderVoiceCancellerDone() override;
    void renderVoiceCancellerFailed() override;
    void renderVoiceCancellerProgress(float fraction) override;

    PlayerScreenHost& player_;
    RecorderTrackTarget& recorder_;
    AudioFileConverter converter_;
    RenderVoiceCanceller copier_;
    std::string sourcePath_;
    std::string finalPath_;
    bool doVoiceCancel_;
    int selectedTrack_ = -1;
};

#pragma once
// Imports songs from the music library: the user picks several, and each is decoded into a
// private WAV file (the first third of its share of the meter when that starts, the second
// when the file is written) and then converted into a 16-bit 44,100 Hz WAV in the songs
// folder (the last third), named after its title. An import never replaces a file there: a
// name in use gets the next free one ("Intro 2.wav").

#include "Application/Sources/Player/Import/AVImporter.h"
#include "Application/Sources/Player/Import/MusicLibrary.h"
#include "Application/Sources/Player/Import/PlayerScreenHost.h"
#include "Application/Sources/Player/Import/ImportTask.h"
#include "MTK/PhoneAudioDecoder/AudioFileConverter.h"

#include <deque>
#include <memory>

class AVImporterTask final : public ImportTask, private AVImporterDelegate, private AudioFileConverterDelegate {
public:
    // `temporaryFolder` is the user's private temporary folder; it holds the decoded files too.
    AVImporterTask(const ImportTaskContext& context, PlayerScreenHost& player, const MusicLibrary& library,
                   MusicLibraryPicker& picker, std::string temporaryFolder);
    ~AVImporterTask() override;

    static bool isAVImportAvailable(const MusicLibrary& library) { return library.available(); }

    // Shows the picker; without a library the task aborts.
    void run() override;
    void abort() override;
    // Also resets the player screen's add-song switch and ends its import state.
    void closeProgressView() override;

    void mediaPickerDidPickMediaItems(std::vector<MusicLibraryItem> items);
    void mediaPickerDidCancel();

private:
    void importCollection();
    void continueImport();
    void convertFile(const std::string& path);
    void cleanup();
    void resetParents();
    void showProgress(float progress);
    void AVImporterFinished() override;
    void AVImporterFailed() override;
    void decodeProgress(float percent) override;
    void decodeDone() override;
    void decodeFailedWithError(const std::string& message) override;

    PlayerScreenHost& player_;
    const MusicLibrary& library_;
    MusicLibraryPicker& picker_;
    std::string temporaryFolder_;
    std::unique_ptr<AVImporter> importer_;
    AudioFileConverter converter_;
    std::deque<MusicLibraryItem> collection_;
    int itemsToImport_ = 0;
    bool isEngineClear_ = false;
    float progress_ = 0.0f;
};

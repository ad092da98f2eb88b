#pragma once
// Decodes a song the file player cannot play as it is into its converted copy (the converted
// folder, "<song's file name>.wav"), dates the copy as the song so the player screen takes
// it as current, and has the screen play it.

#include "Application/Sources/Player/Import/PlayerScreenHost.h"
#include "Application/Sources/Player/Import/ImportTask.h"
#include "MTK/PhoneAudioDecoder/AudioFileConverter.h"

class AudioDecodeTask final : public ImportTask, private AudioFileConverterDelegate {
public:
    AudioDecodeTask(const ImportTaskContext& context, PlayerScreenHost& player, const std::string& temporaryFolder);
    ~AudioDecodeTask() override;

    // Opens the progress view once the conversion runs; a song that cannot be decoded
    // changes nothing and shows nothing.
    void runDecoding(const std::string& songPath);
    void abort() override;

    const std::string& destinationPath() const { return destinationPath_; }

private:
    void decodeProgress(float percent) override;
    void decodeDone() override;
    void decodeFailedWithError(const std::string& message) override;
    void cleanup();

    PlayerScreenHost& player_;
    AudioFileConverter converter_;
    std::string sourcePath_;
    std::string destinationPath_;
};

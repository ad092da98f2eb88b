#pragma once
// The asset step of a library import: decodes one library song into an uncompressed WAV file
// in the private folder, in timed steps, and tells its delegate when the file is written or
// when the song could not be read.

#include "Application/Sources/Player/Import/MusicLibrary.h"
#include "MTK/PhoneAudioDecoder/AudioFileConverter.h"

#include <memory>

class AVImporterDelegate {
public:
    virtual ~AVImporterDelegate() = default;
    virtual void AVImporterFinished() = 0;
    virtual void AVImporterFailed() = 0;
};

class AVImporter final : private AudioFileConverterDelegate {
public:
    enum Status { kUnknown = 0, kWriting = 1, kCompleted = 2, kFailed = 3, kCancelled = 4 };

    // An importer writing the song to `outputPath` (a ".wav" file, replaced when there); none
    // when the song cannot be read. `delegate` is not owned.
    static std::unique_ptr<AVImporter> importerWithAsset(const MusicLibraryItem& item, const std::string& outputPath,
                                                         const std::string& temporaryFolder,
                                                         AVImporterDelegate& delegate);
    // Stops and deletes the output.
    void abort();

    int status() const { return status_; }
    const std::string& outputPath() const { return outputPath_; }

private:
    AVImporter(const std::string& outputPath, const std::string& temporaryFolder, AVImporterDelegate& delegate);
    void decodeProgress(float) override {}
    void decodeDone() override;
    void decodeFailedWithError(const std::string& message) override;

    AudioFileConverter converter_;
    AVImporterDelegate& delegate_;
    std::string outputPath_;
    Status status_ = kUnknown;
};

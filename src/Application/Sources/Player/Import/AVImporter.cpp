/*
 * Wraps one AudioFileConverter run and turns its callbacks into a status and a call to the
 * delegate. importerWithAsset is the way in: it returns an importer that is already writing, and
 * the end arrives later through decodeDone or decodeFailedWithError.
 */
#include "Application/Sources/Player/Import/AVImporter.h"

#include <filesystem>

AVImporter::AVImporter(const std::string& outputPath, const std::string& temporaryFolder, AVImporterDelegate& delegate)
    : converter_(temporaryFolder), delegate_(delegate), outputPath_(outputPath)
{
    converter_.setDelegate(this);
}

std::unique_ptr<AVImporter> AVImporter::importerWithAsset(const MusicLibraryItem& item, const std::string& outputPath,
                                                          const std::string& temporaryFolder,
                                                          AVImporterDelegate& delegate)
{
    std::unique_ptr<AVImporter> importer(new AVImporter(outputPath, temporaryFolder, delegate));
    importer->converter_.setDelegate(nullptr); // a song that cannot be read gives no importer, not a report
    if (!importer->converter_.convertFile(item.path, outputPath))
        return nullptr;
    // Attached again once the conversion is accepted, so that its later result reaches this
    // importer.
    importer->converter_.setDelegate(importer.get());
    importer->status_ = kWriting;
    return importer;
}

void AVImporter::decodeDone()
{
    status_ = kCompleted;
    delegate_.AVImporterFinished();
}

void AVImporter::decodeFailedWithError(const std::string&)
{
    status_ = kFailed;
    delegate_.AVImporterFailed();
}

void AVImporter::abort()
{
    converter_.abort();
    // A finished or failed importer keeps its status, though its output is deleted all the same.
    if (status_ == kWriting)
        status_ = kCancelled;
    // The error_code form does not throw, so aborting twice or before a file exists is harmless.
    std::error_code ignored;
    std::filesystem::remove(outputPath_, ignored);
}

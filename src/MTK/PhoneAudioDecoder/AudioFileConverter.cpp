/*
 * Drives one conversion at a time from a timer: convertFile makes a uniquely named temporary file
 * and starts the converter on it, decodeTask advances it by one buffer per tick, and moveIntoPlace
 * puts the result at the destination once the converter says it is done. Failures after the start
 * go through fail, which cleans up before it tells the delegate. tempDstPath_ marks ownership:
 * while it is not empty, the file it names belongs to this object, and abort, the destructor or
 * the next convertFile deletes it.
 */
#include "MTK/PhoneAudioDecoder/AudioFileConverter.h"

#include "MTK/LAF/LAF_FFmpegCodecs.h"
#include "MTK/Nxux/NXPathHelpers.h"
#include "MTK/PhoneAudioDecoder/UniqueFileNames.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

AudioFileConverter::AudioFileConverter(std::string temporaryFolder) : temporaryFolder_(std::move(temporaryFolder)) {}

AudioFileConverter::~AudioFileConverter() { abort(); }

bool AudioFileConverter::machineSupportsAACEncoding() { return LAF::HasEncoder(LAF::AudioCodec::Aac); }
bool AudioFileConverter::machineSupportsAACDecoding() { return LAF::HasDecoder(LAF::AudioCodec::Aac); }
bool AudioFileConverter::machineSupportsMP3Encoding() { return LAF::HasEncoder(LAF::AudioCodec::Mp3); }
bool AudioFileConverter::machineSupportsMP3Decoding() { return LAF::HasDecoder(LAF::AudioCodec::Mp3); }

bool AudioFileConverter::convertFile(const std::string& source, const std::string& destination, unsigned bitRate)
{
    if (!audioConverter_)
        audioConverter_ = std::make_unique<AudioConverter>();
    audioConverter_->SetBitRate(bitRate);
    timer_.stop();
    cleanPaths(); // a conversion left unfinished before
    originalDstPath_ = destination;
    // The temporary file keeps the destination's name at its end: its extension picks the format.
    tempDstPath_ =
        UniqueFileNames::CreateUniqueFile(temporaryFolder_, "convert-", "-" + NXPath::pathFileName(destination));
    // Start truncates the empty file that CreateUniqueFile has just made, so the name stays taken
    // in between.
    if (tempDstPath_.empty() || !audioConverter_->Start(source, tempDstPath_)) {
        cleanPaths();
        if (delegate_)
            delegate_->decodeFailedWithError("could not start decoder");
        return false;
    }
    timer_.start(1.0 / 60.0, true, [this] { decodeTask(); });
    return true;
}

void AudioFileConverter::decodeTask()
{
    float percent = 0.0f;
    bool done = false;
    if (!audioConverter_->Progress(&percent, &done)) {
        fail("converter reported problems");
        return;
    }
    if (!done) {
        if (delegate_)
            delegate_->decodeProgress(percent);
        return;
    }
    timer_.stop();
    std::error_code error;
    if (tempDstPath_.empty() || !fs::exists(tempDstPath_, error)) {
        fail("converter reported problems");
        return;
    }
    const std::string problem = moveIntoPlace();
    if (!problem.empty()) {
        fail(problem);
        return;
    }
    // The file has moved, so its path is forgotten before the delegate runs; a later abort or
    // convertFile then has nothing to delete.
    tempDstPath_.clear();
    if (delegate_)
        delegate_->decodeDone();
}

std::string AudioFileConverter::moveIntoPlace()
{
    // The temporary folder may be on another file system, where a rename fails: the file is
    // first brought beside the destination under a hidden name, then renamed over it.
    const fs::path destination(originalDstPath_);
    if (!replacesDestination_) {
        const std::string placed = UniqueFileNames::MoveWithoutReplacing(
            tempDstPath_, destination.parent_path().string(), destination.filename().string());
        if (placed.empty())
            return "generic " + std::to_string(EIO) + ": the converted file could not be put in its folder";
        originalDstPath_ = placed;
        return {};
    }
    const std::string staging = UniqueFileNames::CreateUniqueFile(destination.parent_path().string(),
                                                                  "." + destination.filename().string() + ".", "");
    std::error_code error;
    if (staging.empty())
        error = std::make_error_code(std::errc::permission_denied);
    else {
        // The staging file already exists, empty. The rename replaces it in one step; when that
        // fails, the copy needs overwrite_existing for the same reason.
        fs::rename(tempDstPath_, staging, error);
        if (error) {
            error.clear();
            if (fs::copy_file(tempDstPath_, staging, fs::copy_options::overwrite_existing, error))
                fs::remove(tempDstPath_, error);
        }
        // Both names are in one folder, so this rename stays on one file system and a reader sees
        // either the old file or the whole new one.
        if (!error)
            fs::rename(staging, destination, error);
    }
    if (!error)
        return {};
    // A separate error code keeps the first failure for the message below.
    std::error_code ignored;
    if (!staging.empty())
        fs::remove(staging, ignored);
    return std::string(error.category().name()) + " " + std::to_string(error.value()) + ": " + error.message();
}

void AudioFileConverter::fail(const std::string& message)
{
    // Cleaning up comes first, so a conversion the delegate starts from its callback is not
    // stopped by this abort.
    abort();
    if (delegate_)
        delegate_->decodeFailedWithError(message);
}

void AudioFileConverter::abort()
{
    timer_.stop();
    if (audioConverter_)
        audioConverter_->Abort();
    cleanPaths();
}

void AudioFileConverter::cleanPaths()
{
    if (tempDstPath_.empty())
        return;
    std::error_code ignored;
    fs::remove(tempDstPath_, ignored);
    tempDstPath_.clear();
}

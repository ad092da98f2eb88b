#pragma once
// Runs an AudioConverter for the interface: converts into a temporary file of its own in
// the user's private temporary folder, takes one step each 1/60 second on the main run loop,
// reports to its delegate, and only when the conversion is complete puts the file in place of
// the destination. Until then an existing destination stays as it was; an abort or a failure
// deletes only the temporary file.

#include "MTK/PhoneAudioDecoder/AudioConverter.h"
#include "MTK/PhoneAudioDecoder/AudioFileConverterDelegate.h"
#include "Platform/RunLoop/Timer.h"

#include <memory>
#include <string>

class AudioFileConverter {
public:
    // `temporaryFolder`: a folder only this user reads (mode 0700).
    explicit AudioFileConverter(std::string temporaryFolder);
    ~AudioFileConverter();
    AudioFileConverter(const AudioFileConverter&) = delete;
    AudioFileConverter& operator=(const AudioFileConverter&) = delete;

    // Not owned; may be null.
    void setDelegate(AudioFileConverterDelegate* delegate) { delegate_ = delegate; }
    // Off: a finished file never replaces one at the destination but takes the next free
    // name there ("Song 2.wav"), which originalDstPath then gives. On by default.
    void setReplacesDestination(bool replaces) { replacesDestination_ = replaces; }

    // Starts a conversion; false, after telling the delegate "could not start decoder", when
    // the source cannot be read or the destination's extension is not wav, m4a or mp3.
    bool convertFile(const std::string& source, const std::string& destination, unsigned bitRate = 0);
    // Stops a running conversion and deletes its temporary file; tells the delegate nothing.
    void abort();
    // Stops the step timer.
    void stopJob() { timer_.stop(); }
    bool isRunning() const { return timer_.isRunning(); }

    const std::string& originalDstPath() const { return originalDstPath_; }
    const std::string& tempDstPath() const { return tempDstPath_; }

    static bool machineSupportsAACEncoding();
    static bool machineSupportsAACDecoding();
    static bool machineSupportsMP3Encoding();
    static bool machineSupportsMP3Decoding();

private:
    void decodeTask();
    // The finished temporary file in place of the destination; an error text when it fails.
    std::string moveIntoPlace();
    void cleanPaths();
    void fail(const std::string& message);

    std::string temporaryFolder_;
    AudioFileConverterDelegate* delegate_ = nullptr;
    bool replacesDestination_ = true;
    std::unique_ptr<AudioConverter> audioConverter_;
    Platform::Timer timer_;
    std::string originalDstPath_;
    std::string tempDstPath_;
};

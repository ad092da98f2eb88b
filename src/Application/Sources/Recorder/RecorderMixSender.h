#pragma once
// What happens to a project's rendered mix after the render, for the targets that send it
// away: the e-mail and the upload service get an M4A encoded from the WAV into the private
// temporary folder (the WAV is deleted once the M4A is whole), the FTP server gets the WAV
// itself. Each step tells its owner what to show on the progress panel; the end tells it
// once, after the alert that closes the export. A cancel stops every step (the encoder, the
// FTP transfer, the service's login or upload, with its delegate cleared first so nothing
// reports later), deletes the encoded file and tells nothing. Main thread.

#include "Application/Sources/Sharing/SoundCloudUploadManager.h"
#include "MTK/FTP/FtpWrapper.h"
#include "MTK/PhoneAudioDecoder/AudioFileConverter.h"

#include <functional>
#include <memory>
#include <string>

class RecorderMixSender final : private AudioFileConverterDelegate,
                                private FtpWrapperDelegate,
                                private SoundCloudUploadDelegate {
public:
    enum class Target { Email, Ftp, SoundCloud };

    static constexpr const char* kEncodingTitle = "Encoding audio";
    static constexpr const char* kEncodingText = "Your mix is being compressed before exporting.";
    static constexpr const char* kUploadingTitle = "Uploading audio";
    static constexpr const char* kMissingMail =
        "Missing Mail account. Please create a Mail account to be able to export your projects via E-mail.";
    static constexpr const char* kMailHandedOver = "Your mix has been handed to your mail program.";
    static constexpr const char* kMailFailed = "Your mix could not be handed to your mail program.";
    static constexpr const char* kFtpMissing = "Please enter and validate FTP server information in the Setup panel.";
    static constexpr const char* kFtpDone = "FTP Upload successful!";
    static constexpr const char* kFtpFailed = "FTP Upload Failed";
    static constexpr const char* kEncodingFailed = "Your mix could not be compressed for exporting.";
    static constexpr const char* kSoundCloudMissing =
        "Please enter and validate SoundCloud login information in the Setup panel.";
    static constexpr const char* kSoundCloudChoiceTitle = "SoundCloud Sharing";
    static constexpr const char* kSoundCloudChoice = "Please choose whether this upload should be private or public.";
    static constexpr const char* kSoundCloudDone = "SoundCloud upload succeeded!";
    static constexpr const char* kSoundCloudFailedTitle = "SoundCloud Upload Failed";
    static constexpr const char* kSoundCloudFailed = "Please verify your login credentials in the Setup panel.";

    struct Owner {
        // A new step: the panel's title and text.
        std::function<void(const std::string& title, const std::string& text)> phase;
        // The panel's meter, 0 to 1 over the whole export.
        std::function<void(float)> progress;
        // The export is over; its alert is already on its way.
        std::function<void()> ended;
    };

    RecorderMixSender(Target target, Owner owner);
    ~RecorderMixSender() override;
    RecorderMixSender(const RecorderMixSender&) = delete;
    RecorderMixSender& operator=(const RecorderMixSender&) = delete;

    // What can be known before any render: the account, the mail program, the network, the
    // service's set-up. False after the alert that says what is missing.
    static bool ready(Target target);
    // Whether the target sends an M4A: the render then fills only half of the meter.
    static bool encodes(Target target) { return target != Target::Ftp; }

    // Sends the finished mix "<Documents>/<name> mix.wav".
    void send(const std::string& wavPath, const std::string& projectName);
    void cancel();
    const std::string& encodedPath() const { return m4aPath_; }

private:
    void decodeProgress(float percent) override;
    void decodeDone() override;
    void decodeFailedWithError(const std::string& message) override;
    void ftpComplete(bool succeeded) override;
    void progressUpdate(float fraction) override;
    void didAuthenticate(bool authenticated) override;
    void progress(float fraction) override;
    void uploadFinished() override;
    void scFailedWithError(const SharingError& error) override;

    void startFtp();
    void sendMail();
    void uploadToService(bool isPublic);
    // The service's manager logged out with nobody listening.
    void leaveService();
    void end(const std::string& title, const std::string& message);
    void deleteEncoded();

    Target target_;
    Owner owner_;
    std::string wavPath_, projectName_, m4aPath_;
    std::unique_ptr<AudioFileConverter> converter_;
    std::unique_ptr<FtpWrapper> ftp_;
    bool serviceListening_ = false, over_ = false;
    // The mail program's and the choice's answers come later: they find out whether this
    // sender still exists.
    std::shared_ptr<RecorderMixSender*> self_ = std::make_shared<RecorderMixSender*>(this);
};

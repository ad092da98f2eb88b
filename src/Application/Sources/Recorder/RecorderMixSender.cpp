/*
 * Takes a rendered WAV to the mail program, an FTP server or SoundCloud. send() uploads the WAV by
 * FTP directly or has it encoded first; decodeDone() then goes on to the mail or to the service's
 * login, after which didAuthenticate() asks for private or public and uploadToService() sends.
 * Reports go to the owner's callbacks, and finishes, good or bad, pass through end(), which over_
 * keeps from acting twice. Answers from the mail program and the choice alert come through a weak
 * copy of self_, so they cannot reach a destroyed sender.
 */
#include "Application/Sources/Recorder/RecorderMixSender.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/ISharingServices.h"
#include "Application/Sources/Recorder/RecorderMixMail.h"
#include "Application/Sources/Sharing/ServiceNotSetUp.h"
#include "Application/Sources/Sharing/SharingAccounts.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/ReachabilityAlerts.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Defaults/UserDefaults.h"

#include <filesystem>

namespace {

UXDeferredAlert& alerts() { return IAppServices::shared().alerts(); }
SoundCloudUploadManager& service() { return ISharingServices::shared().soundCloudManager(); }
FtpAccountSettings ftpAccount() { return ISharingServices::shared().sharingAccounts().ftp(); }
constexpr const char* kRouterHostKey = "routerHost";

} // namespace

RecorderMixSender::RecorderMixSender(Target target, Owner owner) : target_(target), owner_(std::move(owner)) {}

RecorderMixSender::~RecorderMixSender()
{
    // A sender destroyed halfway cancels its work. After end() it must not, because cancel() would
    // delete the M4A that the mail program may still have to read.
    if (!over_)
        cancel();
}

bool RecorderMixSender::ready(Target target)
{
    switch (target) {
    case Target::Email:
        if (Platform::MailComposer().canSendMail())
            return true;
        alerts().showWithMessage(kMissingMail);
        return false;
    case Target::Ftp:
        if (ftpAccount().server.empty()) {
            alerts().showWithMessage(kFtpMissing);
            return false;
        }
        // The network is checked last, so a missing account is reported first and only one alert
        // appears.
        return ISharingServices::shared().reachabilityAlerts().isConnetedToAnyNetworkAlertIfNot();
    case Target::SoundCloud: {
        if (!service().configured()) {
            alerts().showWithMessage(kServiceNotSetUp);
            return false;
        }
        const auto account = ISharingServices::shared().sharingAccounts().soundCloud();
        if (account.username.empty() || account.password.empty()) {
            alerts().showWithMessage(kSoundCloudMissing);
            return false;
        }
        return ISharingServices::shared().reachabilityAlerts().isConnetedToAnyNetworkAlertIfNot();
    }
    }
    return false;
}

void RecorderMixSender::send(const std::string& wavPath, const std::string& projectName)
{
    wavPath_ = wavPath;
    projectName_ = projectName;
    // On this path m4aPath_ stays empty, which later makes deleteEncoded() do nothing.
    if (!encodes(target_)) {
        startFtp();
        return;
    }
    const std::string temporary = NXFileManager(IAppServices::shared().folders()).appUserTemporaryPath();
    // The path is stored before the encoder starts, so a failure or a cancel can delete a partly
    // written file. A project "Song" gives "Song mix.m4a".
    m4aPath_ = temporary + "/" + projectName + " mix.m4a";
    owner_.phase(kEncodingTitle, kEncodingText);
    // The render has filled the first half of the meter. decodeProgress() maps 0 to 100 percent
    // onto the second half: 40 percent shows as 0.5 + 40 / 200 = 0.7.
    owner_.progress(0.5f);
    converter_ = std::make_unique<AudioFileConverter>(temporary);
    converter_->setDelegate(this);
    // A failure to start has told decodeFailedWithError already.
    converter_->convertFile(wavPath_, m4aPath_);
}

// ---- the encoder

void RecorderMixSender::decodeProgress(float percent) { owner_.progress(0.5f + percent / 200.0f); }

void RecorderMixSender::decodeDone()
{
    std::error_code ignored;
    // The WAV is deleted only now that the M4A is complete; a failed encoding removes the M4A and
    // leaves the WAV.
    std::filesystem::remove(wavPath_, ignored);
    if (target_ == Target::Email) {
        sendMail();
        return;
    }
    // Listening starts before the login so that its answer is heard, and the flag records that
    // leaveService() has something to undo.
    service().setDelegate(this);
    serviceListening_ = true;
    const auto account = ISharingServices::shared().sharingAccounts().soundCloud();
    service().loginWithUsername(account.username, account.password);
}

void RecorderMixSender::decodeFailedWithError(const std::string& message)
{
    deleteEncoded();
    end(kEncodingFailed, message);
}

// ---- e-mail

void RecorderMixSender::sendMail()
{
    // Without a stored host the mail is still written, just without the link.
    const auto host = IAppServices::shared().userDefaults().StringForKey(kRouterHostKey).value_or("");
    const auto mail = RecorderMixMail::message(IRecorderEngine::shared().mixExportFacts(), host, m4aPath_);
    const std::weak_ptr<RecorderMixSender*> weak = self_;
    // The M4A stays in the private temporary folder for the mail program to read.
    Platform::MailComposer().compose(mail, [weak](Platform::MailOutcome outcome, const std::string&) {
        if (const auto live = weak.lock())
            (*live)->end("", outcome == Platform::MailOutcome::HandedOver ? kMailHandedOver : kMailFailed);
    });
}

// ---- FTP

void RecorderMixSender::startFtp()
{
    const auto account = ftpAccount();
    // The delegate is a private base, so the conversion has to happen here inside the class;
    // std::make_unique could not make it from `this`.
    FtpWrapperDelegate* delegate = this;
    ftp_ = std::make_unique<FtpWrapper>(ISharingServices::shared().sharingNetSettings(), delegate);
    ftp_->setAccount(account.username, account.password, account.plainAllowed);
    owner_.phase(kUploadingTitle, "Uploading your mix to " + account.server + ".");
    owner_.progress(0.0f);
    // An upload that cannot start ends the export at once. Should the wrapper report the same
    // failure as well, over_ prevents a second alert.
    if (!ftp_->uploadFile(wavPath_, account.server, account.path))
        end(kFtpFailed, ftp_->streamError());
}

void RecorderMixSender::progressUpdate(float fraction) { owner_.progress(fraction); }

void RecorderMixSender::ftpComplete(bool succeeded)
{
    if (succeeded)
        end("", kFtpDone);
    else
        end(kFtpFailed, ftp_->streamError());
}

// ---- the upload service

void RecorderMixSender::didAuthenticate(bool authenticated)
{
    if (!authenticated) {
        scFailedWithError({});
        return;
    }
    const std::weak_ptr<RecorderMixSender*> weak = self_;
    // Makes the handler for each answer. The question can still be open after a cancel, so the
    // handler checks over_ as well as whether the sender exists; otherwise a late answer would
    // start an upload.
    auto choose = [weak](bool isPublic) {
        return [weak, isPublic] {
            if (const auto live = weak.lock(); live && !(*live)->over_)
                (*live)->uploadToService(isPublic);
        };
    };
    alerts().showWithTitle(kSoundCloudChoiceTitle, kSoundCloudChoice, {"Private", choose(false)},
                           {{"Public", choose(true)}});
}

void RecorderMixSender::uploadToService(bool isPublic)
{
    owner_.phase(kUploadingTitle, "Uploading your mix to SoundCloud.");
    owner_.progress(0.0f);
    service().startUploadingFile(m4aPath_, projectName_, isPublic);
}

void RecorderMixSender::progress(float fraction) { owner_.progress(fraction); }

void RecorderMixSender::uploadFinished()
{
    // The service is left before end(), since the owner may destroy this sender during that call.
    leaveService();
    end("", kSoundCloudDone);
}

void RecorderMixSender::scFailedWithError(const SharingError&)
{
    leaveService();
    end(kSoundCloudFailedTitle, kSoundCloudFailed);
}

void RecorderMixSender::leaveService()
{
    if (!serviceListening_)
        return;
    // The flag is cleared first, so a repeated call does nothing, and the delegate is removed
    // before logout() so that the logout cannot report back here.
    serviceListening_ = false;
    service().setDelegate(nullptr);
    service().logout();
}

// ---- the ends

void RecorderMixSender::cancel()
{
    // Set before anything is stopped: if an abort makes a step report failure, end() returns early
    // and neither the alert nor the owner's `ended` follows.
    over_ = true;
    if (converter_)
        converter_->abort();
    if (ftp_)
        ftp_->cancel();
    if (serviceListening_) {
        service().cancelUpload();
        leaveService();
    }
    deleteEncoded();
}

void RecorderMixSender::deleteEncoded()
{
    if (m4aPath_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(m4aPath_, ignored);
}

void RecorderMixSender::end(const std::string& title, const std::string& message)
{
    if (over_)
        return;
    // Set before the alert and the callback, so a cancel from the destructor is skipped if the
    // owner drops the sender in `ended`.
    over_ = true;
    alerts().showWithTitle(title, message);
    // The owner may let this sender go: nothing of it is touched after.
    owner_.ended();
}

#pragma once
// The one adapter to the upload service: log in with the user's name and password (the
// OAuth2 password grant), ask who the user is ("/me"), upload one audio file as a public or
// private track with progress, log out. Every answer reaches the delegate on the main
// thread; the screens clear the delegate before they log out, so a logout they start
// reaches nobody. Nothing is sent while the service is not configured.

#include "Application/Sources/Sharing/SoundCloudService.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/LogLine.h"

#include <cstdint>
#include <filesystem>
#include <string>

struct SharingError {
    long code = 0; // the answer's HTTP status, or 0 when none came
    std::string description;
};

class SoundCloudUploadDelegate {
public:
    virtual ~SoundCloudUploadDelegate() = default;
    // True when the login succeeded, false when the account was logged out.
    virtual void didAuthenticate(bool /*authenticated*/) {}
    virtual void currentUserIs(const std::string& /*username*/) {}
    virtual void progress(float /*fraction*/) {}
    // The service answered the upload with the new track.
    virtual void uploadFinished() {}
    virtual void scFailedWithError(const SharingError& /*error*/) {}
};

class SoundCloudUploadManager {
public:
    SoundCloudUploadManager(SoundCloudService service, Platform::NetSettings net, Platform::LogLine log = {});

    bool configured() const { return service_.configured(); }
    void setDelegate(SoundCloudUploadDelegate* delegate) { delegate_ = delegate; }

    void loginWithUsername(const std::string& username, const std::string& password);
    // Cancels what runs, forgets the token and the account, tells the delegate NO.
    void logout();
    bool isAuthenticated() const { return !token_.empty(); }
    // The account's name, as the service spells it once "/me" answered.
    const std::string& username() const { return username_; }

    // A second upload cancels the first; an upload while logged out or of an unreadable
    // file fails at once.
    void startUploadingFile(const std::filesystem::path& file, const std::string& title, bool isPublic);
    void cancelUpload();

private:
    void fail(const std::string& context, SharingError error);
    void tokenAnswered(const Platform::HttpResponse& response);
    void profileAnswered(const Platform::HttpResponse& response);
    void uploadAnswered(const Platform::HttpResponse& response);
    std::string resource(const std::string& name) const;
    void cancel(Platform::TransferId& id);

    SoundCloudService service_;
    Platform::HttpClient http_;
    Platform::LogLine log_;
    SoundCloudUploadDelegate* delegate_ = nullptr;
    std::string username_, password_, token_;
    Platform::TransferId loginId_ = 0, profileId_ = 0, uploadId_ = 0;
    std::uint64_t dataSize_ = 0;
};

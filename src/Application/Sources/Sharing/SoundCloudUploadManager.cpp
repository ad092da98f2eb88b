/*
 * Turns login, profile and upload into HTTP requests and their answers into delegate calls. A
 * login asks for a token, and the token then goes into the headers of the profile request and of
 * uploads. Each kind of request has its own transfer id, which is 0 while none runs, so a new
 * request or a logout can cancel the old one. token_ decides whether an upload may start. The
 * delegate is a bare pointer and may be null, so it is tested before each call.
 */
#include "Application/Sources/Sharing/SoundCloudUploadManager.h"

#include "Application/Sources/Sharing/ServiceNotSetUp.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

namespace {

using nlohmann::json;

// The profile and the token are small; an answer past this is not the service's.
constexpr std::size_t kSmallAnswerCap = 64 * 1024;

bool Succeeded(const Platform::HttpResponse& response)
{
    return response.ok && response.status >= 200 && response.status < 300;
}

// The answer's JSON object, or none for anything else (not JSON, an array, a number).
std::optional<json> AnswerObject(const Platform::HttpResponse& response)
{
    // The false turns exceptions off: malformed text gives a discarded value, which the next test
    // catches.
    json parsed = json::parse(response.body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

// A missing member and one of another type both give an empty string; get() on a number, for
// example, would throw.
std::string StringMember(const json& object, const char* name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Callers also use this for a 2xx answer with unusable content and then replace the description,
// so the code can be 200 in an error.
SharingError ErrorOf(const Platform::HttpResponse& response)
{
    if (!response.ok)
        return {0, response.error.empty() ? "No answer from the service." : response.error};
    return {response.status, "The service answered with status " + std::to_string(response.status) + "."};
}

} // namespace

SoundCloudUploadManager::SoundCloudUploadManager(SoundCloudService service, Platform::NetSettings net,
                                                 Platform::LogLine log)
    : service_(std::move(service)), http_(std::move(net)), log_(Platform::OrStandardLog(std::move(log)))
{
}

std::string SoundCloudUploadManager::resource(const std::string& name) const
{
    // Trailing slashes are dropped so that the join has exactly one: a base ending in "api//" with
    // "me" ends in "api/me".
    std::string base = service_.apiBase;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/" + name;
}

// Takes the id by reference so that the caller's member is back at 0 afterwards; a repeated cancel
// does nothing.
void SoundCloudUploadManager::cancel(Platform::TransferId& id)
{
    if (id != 0)
        http_.cancel(id);
    id = 0;
}

// The context is both a word for the log and a switch: "upload" also cancels the upload. The
// delegate is called last, after the state is settled.
void SoundCloudUploadManager::fail(const std::string& context, SharingError error)
{
    if (error.code == 401)
        log_("401 - not authenticated");
    if (context == "upload")
        cancelUpload();
    log_(context + " context failed.");
    if (delegate_ != nullptr)
        delegate_->scFailedWithError(error);
}

void SoundCloudUploadManager::loginWithUsername(const std::string& username, const std::string& password)
{
    if (!configured()) {
        if (delegate_ != nullptr)
            delegate_->scFailedWithError({0, kServiceNotSetUp});
        return;
    }
    // The earlier login and its profile request are dropped, and the empty token keeps
    // isAuthenticated() false until the new answer arrives. A running upload is left alone.
    cancel(loginId_);
    cancel(profileId_);
    token_.clear();
    username_ = username;
    password_ = password;
    Platform::HttpRequest request;
    request.method = Platform::HttpRequest::Method::PostFields;
    request.url = service_.tokenUrl;
    request.fields = {{"grant_type", "password"},
                      {"client_id", service_.clientId},
                      {"client_secret", service_.clientSecret},
                      {"username", username},
                      {"password", password}};
    request.bodyCap = kSmallAnswerCap;
    loginId_ = http_.send(std::move(request), [this](const Platform::HttpResponse& response) {
        // Reset before the answer is handled, because the delegate may start another login from
        // its callback; a reset afterwards would wipe the new id. The profile and upload handlers
        // keep the same order.
        loginId_ = 0;
        tokenAnswered(response);
    });
}

void SoundCloudUploadManager::tokenAnswered(const Platform::HttpResponse& response)
{
    // A login counts only with a 2xx status and a non-empty string "access_token"; status 200 with
    // an empty object is a failure.
    const auto answer = Succeeded(response) ? AnswerObject(response) : std::nullopt;
    const std::string token = answer ? StringMember(*answer, "access_token") : std::string();
    if (token.empty()) {
        SharingError error = ErrorOf(response);
        if (Succeeded(response))
            error.description = "The service's answer held no access token.";
        log_("Error: " + error.description);
        if (delegate_ != nullptr)
            delegate_->scFailedWithError(error);
        return;
    }
    token_ = token;
    log_("User successfully logged into SoundCloud");
    Platform::HttpRequest me;
    me.url = resource("me");
    me.headers = {{"Authorization", "OAuth " + token_}, {"Accept", "application/json"}};
    me.bodyCap = kSmallAnswerCap;
    // Sent before the delegate hears of the login: a delegate that logs out in didAuthenticate()
    // then finds profileId_ set and cancels the request.
    profileId_ = http_.send(std::move(me), [this](const Platform::HttpResponse& profile) {
        profileId_ = 0;
        profileAnswered(profile);
    });
    if (delegate_ != nullptr)
        delegate_->didAuthenticate(true);
}

void SoundCloudUploadManager::profileAnswered(const Platform::HttpResponse& response)
{
    // A failed profile request is reported as an error, yet token_ stays, so the user is still
    // logged in and can upload.
    if (!Succeeded(response)) {
        fail("userInfo", ErrorOf(response));
        return;
    }
    // A 2xx answer that is no JSON object is passed over without a report, and the typed name
    // stays.
    const auto answer = AnswerObject(response);
    if (!answer)
        return;
    if (const std::string name = StringMember(*answer, "username"); !name.empty() && name != username_)
        username_ = name;
    log_("Username: " + username_);
    if (delegate_ != nullptr)
        delegate_->currentUserIs(username_);
}

void SoundCloudUploadManager::logout()
{
    // All state is cleared before the delegate is told, so isAuthenticated() is already false
    // inside its callback.
    cancel(loginId_);
    cancel(profileId_);
    cancelUpload();
    token_.clear();
    username_.clear();
    password_.clear();
    log_("User logged out of SoundCloud.");
    if (delegate_ != nullptr)
        delegate_->didAuthenticate(false);
}

void SoundCloudUploadManager::startUploadingFile(const std::filesystem::path& file, const std::string& title,
                                                 bool isPublic)
{
    if (!isAuthenticated()) {
        log_("Error: can't upload, need to login and authorize first!");
        if (delegate_ != nullptr)
            delegate_->scFailedWithError({0, "Not logged in to SoundCloud."});
        return;
    }
    std::error_code error;
    // The size is asked only of a regular file. A directory gives 0 here and is refused below, and
    // opening the stream shows whether the file can be read.
    const auto size = std::filesystem::is_regular_file(file, error) ? std::filesystem::file_size(file, error) : 0;
    if (error || !std::filesystem::is_regular_file(file) || !std::ifstream(file, std::ios::binary)) {
        const std::string why = error ? error.message() : "not a readable file";
        log_("Unable to get attributes for " + file.filename().string() + ". " + why);
        if (delegate_ != nullptr)
            delegate_->scFailedWithError({0, "The file " + file.filename().string() + " cannot be read: " + why});
        return;
    }
    // Reached only once the file has passed, so a refused upload leaves a running one and its size
    // untouched.
    dataSize_ = size;
    cancelUpload();
    Platform::HttpRequest request;
    request.method = Platform::HttpRequest::Method::PostMultipart;
    request.url = resource("tracks");
    request.headers = {{"Authorization", "OAuth " + token_}, {"Accept", "application/json"}};
    request.parts = {{"track[title]", title, {}, {}, {}},
                     {"track[sharing]", isPublic ? "public" : "private", {}, {}, {}},
                     {"track[asset_data]", {}, file, {}, {}}};
    request.timeoutSeconds = 30 * 60;
    request.bodyCap = kSmallAnswerCap;
    uploadId_ = http_.send(
        std::move(request),
        [this](const Platform::HttpResponse& response) {
            uploadId_ = 0;
            uploadAnswered(response);
        },
        [this](std::uint64_t sent, std::uint64_t) {
            // The fraction is measured against the file's size: 500 of 2000 bytes gives 0.25, and
            // a count of 2100 is held at 1. An empty file reports no progress, which avoids a
            // division by zero.
            if (delegate_ != nullptr && dataSize_ > 0)
                delegate_->progress(
                    static_cast<float>(std::min(1.0, static_cast<double>(sent) / static_cast<double>(dataSize_))));
        });
}

void SoundCloudUploadManager::uploadAnswered(const Platform::HttpResponse& response)
{
    const auto answer = Succeeded(response) ? AnswerObject(response) : std::nullopt;
    // A 2xx status alone is not enough: the answer must be an object with an "id", whose type is
    // not checked.
    if (!answer || !answer->contains("id")) {
        SharingError error = ErrorOf(response);
        if (Succeeded(response))
            error.description = "The service's answer named no track.";
        fail("upload", error);
        return;
    }
    log_("Upload finished successfully!");
    if (delegate_ != nullptr)
        delegate_->uploadFinished();
}

void SoundCloudUploadManager::cancelUpload() { cancel(uploadId_); }

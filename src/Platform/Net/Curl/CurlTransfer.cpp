#include "Platform/Net/Curl/CurlTransfer.h"

#include "Platform/Folders/RegularFile.h"
#include "Platform/Net/RedactedText.h"

namespace Platform::NetDetail {

namespace {

// The system's authorities are a few hundred kilobytes; a trust file far larger is a mistake.
constexpr size_t kLargestAuthorityFile = 16 * 1024 * 1024;

} // namespace

CurlTransfer::CurlTransfer() : easy_(curl_easy_init()), loop_(RunLoop::main().weak_from_this())
{
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // Certificates and host names are always checked (libcurl's defaults, stated).
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    // A server that stops sending for a minute ends the transfer instead of holding it.
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, 20L);
    // Every transfer has a connection of its own: a connection another call opened, under
    // another account or another trust, is never taken over.
    curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
}

CurlTransfer::~CurlTransfer() { releaseEasy(); }

void CurlTransfer::releaseEasy()
{
    if (easy_ != nullptr)
        curl_easy_cleanup(easy_);
    easy_ = nullptr;
}

void CurlTransfer::setProgress(Progress progress)
{
    progress_ = std::move(progress);
    if (!progress_)
        return;
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onTransferInfo);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
}

bool CurlTransfer::trustAuthorities(const std::string& extraCaFile, std::string& error)
{
    if (extraCaFile.empty())
        return true;
    std::string extra, reason;
    if (ReadRegularFile(extraCaFile, kLargestAuthorityFile, extra, reason) != RegularFileRead::Read) {
        error = "the certificate authorities in " + extraCaFile + " cannot be read" +
                (reason.empty() ? std::string() : " (" + reason + ")");
        return false;
    }
    // libcurl takes one bundle: the system's with the extra file after it.
    const char* systemBundle = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_CAINFO, &systemBundle);
    std::string system;
    if (systemBundle != nullptr)
        ReadRegularFile(systemBundle, kLargestAuthorityFile, system, reason);
    caBundle_ = system + "\n" + extra;
    curl_blob blob{caBundle_.data(), caBundle_.size(), CURL_BLOB_NOCOPY};
    curl_easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &blob);
    return true;
}

void CurlTransfer::deliver(std::function<void()> call)
{
    const auto loop = loop_.lock();
    if (!loop)
        return;
    loop->postFromAnyThread([self = shared_from_this(), call = std::move(call)] {
        if (!self->cancelled_)
            call();
    });
}

int CurlTransfer::onTransferInfo(void* self, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow)
{
    static_cast<CurlTransfer*>(self)->reportProgress(static_cast<std::uint64_t>(ulnow),
                                                     static_cast<std::uint64_t>(ultotal));
    return 0;
}

void CurlTransfer::reportProgress(std::uint64_t sent, std::uint64_t total)
{
    // Nothing sent is no progress: an empty upload reports none.
    if (sent == 0 || sent == lastPosted_)
        return;
    lastPosted_ = sent;
    sent_ = sent;
    total_ = total;
    if (progressPending_.exchange(true))
        return;
    deliver([this] {
        progressPending_ = false;
        progress_(sent_, total_);
    });
}

void CurlTransfer::flushProgress()
{
    if (!progress_)
        return;
    curl_off_t sent = 0, total = 0;
    curl_easy_getinfo(easy_, CURLINFO_SIZE_UPLOAD_T, &sent);
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_UPLOAD_T, &total);
    reportProgress(static_cast<std::uint64_t>(sent), static_cast<std::uint64_t>(total < 0 ? sent : total));
}

std::string CurlTransfer::errorText(CURLcode result) const
{
    std::string text = curl_easy_strerror(result);
    if (errorBuffer_[0] != '\0' && text != errorBuffer_)
        text += ": " + std::string(errorBuffer_);
    return WithoutUserInfo(std::move(text));
}

} // namespace Platform::NetDetail

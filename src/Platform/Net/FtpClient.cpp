/*
 * Lists FTP folders and uploads files through the shared transfer worker. Each request gets an id
 * and a Transfer, which is configured on the caller's thread and then handed to the worker. The
 * outcome is built on the worker and posted to the main loop, where the transfer leaves running_
 * before the caller's completion runs. A request that cannot be set up skips the worker but
 * reports through the same completion. running_ has no lock, so the client belongs on the main
 * thread.
 */
#include "Platform/Net/FtpClient.h"

#include "Platform/Folders/RegularFile.h"
#include "Platform/Net/Curl/CurlTransfer.h"
#include "Platform/Net/Curl/TransferWorker.h"
#include "Platform/Net/ParsedUrl.h"
#include "Platform/Net/RedactedText.h"

#include <cstdio>

namespace Platform {

namespace {

// A listing far longer than any folder of takes is cut rather than held in memory.
constexpr std::size_t kLargestListing = 4 * 1024 * 1024;

// Splits at either line-end character and skips empty pieces, so \"a.wav\\r\\nb.wav\" gives two
// names whether or not the last line is terminated.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            if (!line.empty())
                lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

class FtpClient::Transfer final : public NetDetail::CurlTransfer {
public:
    explicit Transfer(Completion completion) : completion_(std::move(completion)) {}
    ~Transfer() override
    {
        // The handle points at file_ and at this object's callbacks, so it must go first; the base
        // destructor would release it only after these members are gone. After the worker has
        // dropped the transfer this does nothing.
        releaseEasy();
        if (file_ != nullptr)
            std::fclose(file_);
    }

    // Returns an empty string on success, otherwise the reason for refuse(). Nothing is sent yet;
    // this only fills in the handle.
    std::string setUp(const NetSettings& settings, const std::string& url, const FtpAccount& account)
    {
        const auto parsed = ParseUrl(url);
        if (!parsed || parsed->host.empty())
            return "the address " + WithoutUserInfo(url) + " is not a valid URL";
        if (parsed->scheme != "ftp" && parsed->scheme != "ftps")
            return "the scheme " + parsed->scheme + " is not spoken here; the address must use ftp or ftps";
        CURL* easy = this->easy();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
        curl_easy_setopt(easy, CURLOPT_USERNAME, account.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, account.password.c_str());
        curl_easy_setopt(easy, CURLOPT_FTP_USE_EPSV, 1L);
        const bool plainAllowed = account.encryption == FtpEncryption::PlainAllowed && parsed->scheme == "ftp";
        // TRY goes on unencrypted when the server has no TLS; ALL fails with CURLE_USE_SSL_FAILED
        // instead. An ftps address gets ALL even when the account allows plain transfers.
        curl_easy_setopt(easy, CURLOPT_USE_SSL, plainAllowed ? CURLUSESSL_TRY : CURLUSESSL_ALL);
        curl_easy_setopt(easy, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
        // The server's replies (never our commands) arrive here: the last one explains a failure.
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onReply);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        std::string error;
        if (!trustAuthorities(settings.extraCaFile, error))
            return error;
        return {};
    }

    void listing()
    {
        // Asks for bare names instead of the server's long format, so each line is one entry for
        // Lines().
        curl_easy_setopt(easy(), CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(easy(), CURLOPT_WRITEFUNCTION, &Transfer::onListing);
        curl_easy_setopt(easy(), CURLOPT_WRITEDATA, this);
    }

    std::string uploading(const std::filesystem::path& file)
    {
        if (const std::string problem = RegularFileProblem(file); !problem.empty())
            return "the file " + file.string() + " cannot be uploaded: " + problem;
        // No read callback is set, so libcurl reads this file itself with fread. It must stay open
        // until the handle is released; the destructor closes it, also after a failure below.
        file_ = std::fopen(file.c_str(), "rb");
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        if (file_ == nullptr || error)
            return "the file " + file.string() + " cannot be read";
        curl_easy_setopt(easy(), CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy(), CURLOPT_READDATA, file_);
        curl_easy_setopt(easy(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        return {};
    }

    // Runs on the worker. For an upload listing_ is empty, and so is the list of names.
    void finished(CURLcode result) override
    {
        if (result == CURLE_OK) {
            result_.outcome = FtpResult::Outcome::Succeeded;
            result_.names = Lines(listing_);
        } else {
            result_.outcome =
                result == CURLE_USE_SSL_FAILED ? FtpResult::Outcome::NotOffered : FtpResult::Outcome::Failed;
            result_.error = errorText(result);
            if (result == CURLE_USE_SSL_FAILED)
                result_.error = "the server does not offer encryption; nothing was sent to it (" + result_.error + ")";
            if (!lastReply_.empty())
                result_.error += "; the server said: " + WithoutUserInfo(lastReply_);
        }
        // Posted before the completion, so the caller sees the last progress figure first.
        flushProgress();
        // Capturing this is enough: deliver() keeps the transfer alive until the call has run.
        // result_ is not changed after this point.
        deliver([this] { completion_(result_); });
    }

    // For a request that never reaches the worker. The completion is posted like any other, and a
    // cancel before it runs still silences it.
    void refuse(std::string error)
    {
        result_.error = std::move(error);
        deliver([this] { completion_(result_); });
    }

private:
    static size_t onReply(char* data, size_t size, size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        // Keeps at most 512 bytes of a reply for the error text.
        std::string line(data, std::min<size_t>(size * count, 512));
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (!line.empty())
            transfer.lastReply_ = line;
        // The full size is returned even when the line was cut, since libcurl takes any other
        // count as a failure and ends the transfer.
        return size * count;
    }

    static size_t onListing(char* data, size_t size, size_t count, void* self)
    {
        auto& listing = static_cast<Transfer*>(self)->listing_;
        const size_t bytes = size * count;
        // Returning 0 for a non-empty block makes libcurl fail the transfer. A listing of exactly
        // 4194304 bytes passes; one byte more ends as Failed, with no names.
        if (listing.size() + bytes > kLargestListing)
            return 0;
        listing.append(data, bytes);
        return bytes;
    }

    Completion completion_;
    FtpResult result_;
    std::string listing_;
    std::string lastReply_;
    std::FILE* file_ = nullptr;
};

FtpClient::FtpClient(NetSettings settings)
    : settings_(std::move(settings)), worker_(NetDetail::TransferWorker::acquire())
{
}

// The completions made in track() hold a pointer to this client; cancelling each transfer keeps
// those still waiting on the main loop from running after it is gone.
FtpClient::~FtpClient()
{
    for (auto& [id, transfer] : running_)
        worker_->cancel(transfer);
}

std::shared_ptr<FtpClient::Transfer> FtpClient::track(TransferId id, Completion completion)
{
    auto transfer = std::make_shared<Transfer>([this, id, completion = std::move(completion)](const FtpResult& result) {
        // Erased first, so the caller's completion finds the request already gone and may start
        // another or cancel this id without effect. The posted call still holds the transfer, and
        // with it the result.
        running_.erase(id);
        completion(result);
    });
    running_.emplace(id, transfer);
    return transfer;
}

// An id is returned even when the request is refused; the reason arrives through the completion.
TransferId FtpClient::list(const std::string& url, const FtpAccount& account, Completion completion)
{
    const TransferId id = nextId_++;
    auto transfer = track(id, std::move(completion));
    if (std::string problem = transfer->setUp(settings_, url, account); !problem.empty()) {
        transfer->refuse(std::move(problem));
        return id;
    }
    transfer->listing();
    worker_->start(transfer);
    return id;
}

TransferId FtpClient::upload(const std::filesystem::path& file, const std::string& url, const FtpAccount& account,
                             Completion completion, Progress progress)
{
    const TransferId id = nextId_++;
    auto transfer = track(id, std::move(completion));
    std::string problem = transfer->setUp(settings_, url, account);
    if (problem.empty())
        problem = transfer->uploading(file);
    if (!problem.empty()) {
        transfer->refuse(std::move(problem));
        return id;
    }
    // Set before start(), because from then on the worker uses the handle.
    if (progress)
        transfer->setProgress(std::move(progress));
    worker_->start(transfer);
    return id;
}

// An unknown or finished id is ignored. The completion of a cancelled transfer is not called, so
// the entry is erased here instead of in track()'s callback.
void FtpClient::cancel(TransferId id)
{
    const auto it = running_.find(id);
    if (it == running_.end())
        return;
    worker_->cancel(it->second);
    running_.erase(it);
}

} // namespace Platform

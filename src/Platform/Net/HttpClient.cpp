#include "Platform/Net/HttpClient.h"

#include "Platform/Folders/RegularFile.h"
#include "Platform/Net/Curl/CurlTransfer.h"
#include "Platform/Net/Curl/TransferWorker.h"
#include "Platform/Net/ParsedUrl.h"
#include "Platform/Net/RedactedText.h"

#include <algorithm>
#include <cctype>

namespace Platform {

namespace {

// Headers an answer may bring: far more than any real server sends, few enough that an
// endless stream of them is cut.
constexpr std::size_t kMostHeaders = 256;
constexpr std::size_t kMostHeaderBytes = 64 * 1024;

bool SameHost(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string Trimmed(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

} // namespace

class HttpClient::Transfer final : public NetDetail::CurlTransfer {
public:
    Transfer(HttpRequest request, Completion completion)
        : request_(std::move(request)), completion_(std::move(completion))
    {
    }
    ~Transfer() override
    {
        // The handle goes first: it still points at the form and the header list.
        releaseEasy();
        curl_mime_free(mime_);
        curl_slist_free_all(headers_);
    }

    // Empty when the request may go; otherwise why it may not.
    std::string setUp(const NetSettings& settings)
    {
        const auto url = ParseUrl(request_.url);
        if (!url || url->host.empty())
            return "the address " + WithoutUserInfo(request_.url) + " is not a valid URL";
        const bool plainAllowed = std::any_of(settings.httpPlainHosts.begin(), settings.httpPlainHosts.end(),
                                              [&](const std::string& host) { return SameHost(host, url->host); });
        if (url->scheme == "http" && !plainAllowed)
            return "plain http to " + url->host + " is not allowed; the address must use https";
        if (url->scheme != "https" && url->scheme != "http")
            return "the scheme " + url->scheme + " is not spoken here; the address must use https";
        CURL* easy = this->easy();
        curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, url->scheme.c_str());
        if (url->scheme == "https") {
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        }
        std::string error;
        if (!trustAuthorities(settings.extraCaFile, error))
            return error;
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.001, request_.timeoutSeconds) * 1000));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        if (std::string problem = setHeaders(); !problem.empty())
            return problem;
        return setBody();
    }

    void finished(CURLcode result) override
    {
        long status = 0;
        curl_easy_getinfo(easy(), CURLINFO_RESPONSE_CODE, &status);
        response_.status = status;
        if (response_.truncated) {
            response_.error =
                "the answer is larger than " + std::to_string(request_.bodyCap) + " bytes; only its beginning was kept";
        } else if (result == CURLE_OK) {
            response_.ok = true;
        } else {
            response_.error = errorText(result);
        }
        flushProgress();
        deliver([this] { completion_(response_); });
    }

    void refuse(std::string error)
    {
        response_.error = std::move(error);
        deliver([this] { completion_(response_); });
    }

private:
    std::string setHeaders()
    {
        headers_ = curl_slist_append(headers_, "Cache-Control: no-cache");
        headers_ = curl_slist_append(headers_, "Pragma: no-cache");
        // No waiting for a "100 Continue" before a large form.
        headers_ = curl_slist_append(headers_, "Expect:");
        for (const auto& [name, value] : request_.headers) {
            if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
                return "the header \"" + name + "\" is malformed";
            headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
        }
        curl_easy_setopt(easy(), CURLOPT_HTTPHEADER, headers_);
        return {};
    }

    std::string setBody()
    {
        CURL* easy = this->easy();
        if (request_.method == HttpRequest::Method::PostFields) {
            std::string body;
            for (const auto& [name, value] : request_.fields) {
                char* n = curl_easy_escape(easy, name.data(), static_cast<int>(name.size()));
                char* v = curl_easy_escape(easy, value.data(), static_cast<int>(value.size()));
                body += (body.empty() ? "" : "&") + std::string(n ? n : "") + "=" + std::string(v ? v : "");
                curl_free(n);
                curl_free(v);
            }
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        }
        if (request_.method != HttpRequest::Method::PostMultipart)
            return {};
        mime_ = curl_mime_init(easy);
        for (const HttpPart& part : request_.parts) {
            curl_mimepart* field = curl_mime_addpart(mime_);
            curl_mime_name(field, part.name.c_str());
            if (part.file.empty()) {
                curl_mime_data(field, part.value.data(), part.value.size());
                if (!part.mimeType.empty())
                    curl_mime_type(field, part.mimeType.c_str());
                continue;
            }
            if (const std::string problem = RegularFileProblem(part.file); !problem.empty())
                return "the file " + part.file.string() + " cannot be sent: " + problem;
            if (curl_mime_filedata(field, part.file.c_str()) != CURLE_OK)
                return "the file " + part.file.string() + " cannot be sent";
            const std::string fileName = part.fileName.empty() ? part.file.filename().string() : part.fileName;
            curl_mime_filename(field, fileName.c_str());
            curl_mime_type(field, part.mimeType.empty() ? "application/octet-stream" : part.mimeType.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime_);
        return {};
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        std::string& body = transfer.response_.body;
        const size_t room = transfer.request_.bodyCap - std::min(transfer.request_.bodyCap, body.size());
        body.append(data, std::min(room, bytes));
        if (bytes <= room)
            return bytes;
        // Past the cap: the transfer stops here.
        transfer.response_.truncated = true;
        return 0;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        const std::string line(data, bytes);
        auto& headers = transfer.response_.headers;
        if (line.rfind("HTTP/", 0) == 0) {
            // A new answer (after a redirect or an interim one): its own headers only.
            headers.clear();
            transfer.headerBytes_ = 0;
            return bytes;
        }
        const size_t colon = line.find(':');
        transfer.headerBytes_ += bytes;
        if (colon != std::string::npos && headers.size() < kMostHeaders && transfer.headerBytes_ <= kMostHeaderBytes)
            headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
        return bytes;
    }

    HttpRequest request_;
    Completion completion_;
    HttpResponse response_;
    curl_slist* headers_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::size_t headerBytes_ = 0;
};

HttpClient::HttpClient(NetSettings settings)
    : settings_(std::move(settings)), worker_(NetDetail::TransferWorker::acquire())
{
}

HttpClient::~HttpClient()
{
    for (auto& [id, transfer] : running_)
        worker_->cancel(transfer);
}

TransferId HttpClient::send(HttpRequest request, Completion completion, Progress uploadProgress)
{
    const TransferId id = nextId_++;
    auto transfer = std::make_shared<Transfer>(
        std::move(request), [this, id, completion = std::move(completion)](const HttpResponse& response) {
            forget(id);
            completion(response);
        });
    running_.emplace(id, transfer);
    if (std::string problem = transfer->setUp(settings_); !problem.empty()) {
        transfer->refuse(std::move(problem));
        return id;
    }
    if (uploadProgress)
        transfer->setProgress(std::move(uploadProgress));
    worker_->start(transfer);
    return id;
}

void HttpClient::cancel(TransferId id)
{
    const auto it = running_.find(id);
    if (it == running_.end())
        return;
    worker_->cancel(it->second);
    running_.erase(it);
}

void HttpClient::forget(TransferId id) { running_.erase(id); }

} // namespace Platform

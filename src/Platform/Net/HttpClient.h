#pragma once
// HTTP requests for the sharing and menu screens: GET, and POST of form fields or of a
// multipart form whose file parts are streamed from disk. Every request runs on the network
// worker thread; its progress and its one answer come back on the main thread, never after
// cancel(), and destroying the client cancels what still runs.
//
// https only, certificates and host names checked against the system's authorities and the
// setting "extraCaFile"; plain http only to the hosts of "httpPlainHosts", without
// following redirects (https follows them, to https only). Answers are never cached.

#include "Platform/Net/NetSettings.h"
#include "Platform/Net/TransferId.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

namespace NetDetail {
class TransferWorker;
class CurlTransfer;
} // namespace NetDetail

struct HttpPart {
    std::string name;
    std::string value;          // the part's text, when no file is given
    std::filesystem::path file; // streamed from disk when set
    std::string fileName;       // the name the server sees (default: the file's)
    std::string mimeType;       // default: application/octet-stream for files
};

struct HttpRequest {
    enum class Method { Get, PostFields, PostMultipart };
    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::pair<std::string, std::string>> fields; // PostFields, form-encoded
    std::vector<HttpPart> parts;                             // PostMultipart
    double timeoutSeconds = 60;                              // the whole request
    std::size_t bodyCap = 16 * 1024 * 1024;                  // the most of an answer kept
};

struct HttpResponse {
    // A complete answer arrived (whatever its status); otherwise `error` says why.
    bool ok = false;
    long status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The answer was longer than the cap: `body` holds its first bodyCap bytes, ok is false.
    bool truncated = false;
    std::string error;
};

class HttpClient {
public:
    using Progress = UploadProgress;
    using Completion = std::function<void(const HttpResponse&)>;

    explicit HttpClient(NetSettings settings);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread. A request that is refused before any I/O (a scheme or host not allowed,
    // a malformed address, a file part that cannot be read) still answers, on the main loop.
    TransferId send(HttpRequest request, Completion completion, Progress uploadProgress = {});
    // Main thread: no callback of that request runs after this.
    void cancel(TransferId id);

private:
    class Transfer;
    void forget(TransferId id);

    NetSettings settings_;
    std::shared_ptr<NetDetail::TransferWorker> worker_;
    std::map<TransferId, std::shared_ptr<NetDetail::CurlTransfer>> running_;
    TransferId nextId_ = 1;
};

} // namespace Platform

#pragma once
// FTP for the sharing screens: list a directory, upload a file. Like HttpClient, every call
// runs on the network worker thread and answers once on the main thread, never after
// cancel(); destroying the client cancels what still runs.
//
// ftp and ftps only. ftps is TLS from the first byte. On ftp, TLS is required unless the
// call allows plain: a server that does not offer it ends the call as NotOffered before any
// user name or password is sent. A call that allows plain (the user's answer to the
// caller's warning, kept with the account) still takes TLS when the server offers it.
// Certificates and host names are checked as for https. Transfers are passive.

#include "Platform/Net/NetSettings.h"
#include "Platform/Net/TransferId.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

namespace NetDetail {
class TransferWorker;
class CurlTransfer;
} // namespace NetDetail

enum class FtpEncryption { Required, PlainAllowed };

struct FtpAccount {
    std::string user;
    std::string password;
    FtpEncryption encryption = FtpEncryption::Required;
};

struct FtpResult {
    enum class Outcome { Succeeded, Failed, NotOffered };
    Outcome outcome = Outcome::Failed;
    std::vector<std::string> names; // a listing's entries
    // libcurl's message and the server's last reply; never the password or the user part.
    std::string error;

    bool succeeded() const { return outcome == Outcome::Succeeded; }
};

class FtpClient {
public:
    using Progress = UploadProgress;
    using Completion = std::function<void(const FtpResult&)>;

    explicit FtpClient(NetSettings settings);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Main thread. `url` names a directory ("ftp://host/path/").
    TransferId list(const std::string& url, const FtpAccount& account, Completion completion);
    // Main thread. `url` names the file to create on the server.
    TransferId upload(const std::filesystem::path& file, const std::string& url, const FtpAccount& account,
                      Completion completion, Progress progress = {});
    void cancel(TransferId id);

private:
    class Transfer;
    std::shared_ptr<Transfer> track(TransferId id, Completion completion);

    NetSettings settings_;
    std::shared_ptr<NetDetail::TransferWorker> worker_;
    std::map<TransferId, std::shared_ptr<NetDetail::CurlTransfer>> running_;
    TransferId nextId_ = 1;
};

} // namespace Platform

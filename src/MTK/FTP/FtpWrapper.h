#pragma once
// One FTP transfer at a time for the sharing screens: a directory listing (the check of an
// account) or the upload of one file, with the account set beforehand. Starting a transfer
// drops the one still running; its end tells the delegate once, on the main thread, and
// cancel() or the wrapper's end tell nothing.
//
// Every transfer asks for TLS. Unless the account allows plain FTP (the user's answer to the
// warning, kept with the account), a server without TLS ends a listing with
// plainOnlyServer() and an upload with ftpComplete(false), before the account is sent.

#include "Platform/Net/FtpClient.h"

#include <filesystem>
#include <string>
#include <vector>

class FtpWrapperDelegate {
public:
    virtual ~FtpWrapperDelegate() = default;
    // Only on the server's final positive reply: the whole file is stored there.
    virtual void ftpComplete(bool /*succeeded*/) {}
    virtual void getDataComplete(bool /*succeeded*/) {}
    // Share of the file sent, 0 to 1; never for an empty file.
    virtual void progressUpdate(float /*fraction*/) {}
    // The listing stopped because the server offers no encryption: nothing was sent.
    virtual void plainOnlyServer() {}
};

class FtpWrapper {
public:
    FtpWrapper(Platform::NetSettings settings, FtpWrapperDelegate* delegate);

    // An empty user name logs in anonymously: neither the name nor the password is sent.
    void setAccount(std::string username, std::string password, bool plainAllowed);

    // False when the server or path cannot make an FTP address (nothing starts).
    bool getDirectoryListing(const std::string& server, const std::string& path);
    // False with streamError() "Invalid destination URL: <server and path>." when the
    // address cannot be made.
    bool uploadFile(const std::filesystem::path& file, const std::string& server, const std::string& path);
    void cancel();

    // Why the last transfer failed, for the caller's alert (the server's reply included).
    const std::string& streamError() const { return streamError_; }
    // The entry names of the last successful listing; empty after cancel().
    const std::vector<std::string>& directoryListing() const { return listing_; }

private:
    Platform::FtpAccount account() const;
    void dropTransfer();

    Platform::FtpClient client_;
    FtpWrapperDelegate* delegate_;
    std::string username_, password_;
    bool plainAllowed_ = false;
    std::string streamError_;
    std::vector<std::string> listing_;
    Platform::TransferId running_ = 0;
};

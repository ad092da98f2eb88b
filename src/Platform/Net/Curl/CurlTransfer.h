#pragma once
// One transfer on the network worker: its easy handle, what it hands to the main loop, and
// the checks every transfer shares (certificates, the error text without secrets).
//
// Everything a transfer reports reaches the main thread through the run loop it was made
// on, and only while it has not been cancelled: cancel() and the delivery both run on the
// main thread, so nothing arrives after a cancel. Upload progress is coalesced: while one
// report waits on the main loop, later ones only move the figure it will show.

#include "Platform/RunLoop/RunLoop.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform::NetDetail {

class CurlTransfer : public std::enable_shared_from_this<CurlTransfer> {
public:
    using Progress = std::function<void(std::uint64_t sent, std::uint64_t total)>;

    CurlTransfer();
    virtual ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* easy() const { return easy_; }
    // Worker: the handle is cleaned up before the transfer's buffers go.
    void releaseEasy();
    // Worker: the transfer is over; `result` is libcurl's. Builds the outcome and delivers it.
    virtual void finished(CURLcode result) = 0;

    // Main thread: nothing more reaches the caller.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

    // Main thread, when set up: upload progress to this caller (none when empty).
    void setProgress(Progress progress);
    // Trusts the system's certificate authorities and, when given, those of one more file.
    // False with `error` set when that file cannot be read.
    bool trustAuthorities(const std::string& extraCaFile, std::string& error);

protected:
    // Any thread: runs `call` on the main loop unless cancelled by then.
    void deliver(std::function<void()> call);
    // Worker, before finished() delivers: the last progress figure reaches the caller first.
    void flushProgress();
    // libcurl's words for `result` and what the error buffer adds, user parts cut out.
    std::string errorText(CURLcode result) const;

private:
    static int onTransferInfo(void* self, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow);
    void reportProgress(std::uint64_t sent, std::uint64_t total);

    CURL* easy_;
    std::weak_ptr<RunLoop> loop_;
    std::atomic<bool> cancelled_{false};
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    std::string caBundle_;
    Progress progress_;
    std::atomic<std::uint64_t> sent_{0}, total_{0};
    std::uint64_t lastPosted_ = 0;
    std::atomic<bool> progressPending_{false};
};

} // namespace Platform::NetDetail

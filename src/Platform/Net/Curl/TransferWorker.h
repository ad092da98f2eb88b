#pragma once
// The one thread on which every HTTP and FTP transfer runs, on libcurl's multi interface.
// Clients share it while any of them lives (acquire()); the last one gone stops it, and
// what still runs then is cancelled. Adding and cancelling never wait for the thread: they
// queue a command and wake it.

#include "Platform/Net/Curl/CurlTransfer.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::NetDetail {

class TransferWorker {
public:
    static std::shared_ptr<TransferWorker> acquire();
    ~TransferWorker();
    TransferWorker(const TransferWorker&) = delete;
    TransferWorker& operator=(const TransferWorker&) = delete;

    // Any thread: the worker owns the transfer from now until it finishes or is cancelled.
    void start(std::shared_ptr<CurlTransfer> transfer);
    // Main thread: stops the transfer where it is (its connection is closed) and drops it.
    void cancel(const std::shared_ptr<CurlTransfer>& transfer);

private:
    TransferWorker();
    void run();
    void takeCommands(std::vector<std::shared_ptr<CurlTransfer>>& running);
    void readFinished(std::vector<std::shared_ptr<CurlTransfer>>& running);
    void drop(std::vector<std::shared_ptr<CurlTransfer>>& running, CurlTransfer* transfer);

    CURLM* multi_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<CurlTransfer>> toStart_;
    std::vector<std::shared_ptr<CurlTransfer>> toCancel_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace Platform::NetDetail

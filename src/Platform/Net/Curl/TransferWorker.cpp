/*
 * Runs the transfers of all clients on one thread. Other threads only append to two queues under
 * the mutex and wake the loop; the loop takes the queues, lets libcurl work, reports what ended
 * and sleeps until there is more. The list of running transfers is local to that loop and so needs
 * no lock, and apart from wake-ups the multi handle is used by the worker alone between
 * construction and join.
 */
#include "Platform/Net/Curl/TransferWorker.h"

#include <algorithm>

namespace Platform::NetDetail {

namespace {

std::mutex gSharedMutex;
// Weak, so that the clients alone keep the worker alive.
std::weak_ptr<TransferWorker> gShared;

// libcurl's global set-up, once per process before the first handle.
void InitialiseCurlOnce()
{
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

// How long the worker sleeps in libcurl's poll when nothing wakes it: only a bound, since
// new commands wake it at once.
constexpr int kPollMilliseconds = 1000;

} // namespace

std::shared_ptr<TransferWorker> TransferWorker::acquire()
{
    std::lock_guard lock(gSharedMutex);
    auto worker = gShared.lock();
    if (!worker) {
        worker = std::shared_ptr<TransferWorker>(new TransferWorker());
        gShared = worker;
    }
    return worker;
}

TransferWorker::TransferWorker()
{
    InitialiseCurlOnce();
    multi_ = curl_multi_init();
    // Started last, because run() uses multi_ at once.
    thread_ = std::thread([this] { run(); });
}

TransferWorker::~TransferWorker()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    // The multi handle may go only after the join, since run() still removes its transfers from it
    // on the way out.
    thread_.join();
    curl_multi_cleanup(multi_);
}

void TransferWorker::start(std::shared_ptr<CurlTransfer> transfer)
{
    {
        std::lock_guard lock(mutex_);
        toStart_.push_back(std::move(transfer));
    }
    // A wake-up sent while the worker is not polling is not lost: the next poll returns at once.
    curl_multi_wakeup(multi_);
}

void TransferWorker::cancel(const std::shared_ptr<CurlTransfer>& transfer)
{
    // The flag is set before the command is queued: a transfer still waiting in toStart_ is then
    // skipped, and calls already posted to the main loop do nothing.
    transfer->cancel();
    {
        std::lock_guard lock(mutex_);
        toCancel_.push_back(transfer);
    }
    curl_multi_wakeup(multi_);
}

void TransferWorker::run()
{
    std::vector<std::shared_ptr<CurlTransfer>> running;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
        }
        takeCommands(running);
        int active = 0;
        curl_multi_perform(multi_, &active);
        readFinished(running);
        curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // Quitting: whatever still runs is cancelled, its connection closed.
    for (auto& transfer : running) {
        transfer->cancel();
        curl_multi_remove_handle(multi_, transfer->easy());
        transfer->releaseEasy();
    }
}

void TransferWorker::takeCommands(std::vector<std::shared_ptr<CurlTransfer>>& running)
{
    std::vector<std::shared_ptr<CurlTransfer>> starting, cancelling;
    {
        std::lock_guard lock(mutex_);
        starting.swap(toStart_);
        cancelling.swap(toCancel_);
    }
    for (auto& transfer : starting) {
        if (transfer->cancelled())
            continue;
        if (curl_multi_add_handle(multi_, transfer->easy()) == CURLM_OK)
            running.push_back(std::move(transfer));
        else
            transfer->finished(CURLE_FAILED_INIT);
    }
    // Starts are handled before cancels, so a transfer queued for both in one round is either
    // skipped above or already in the list for drop() to find.
    for (auto& transfer : cancelling)
        drop(running, transfer.get());
}

void TransferWorker::readFinished(std::vector<std::shared_ptr<CurlTransfer>>& running)
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CurlTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Copied out now, as removing the handle in drop() invalidates the message.
        const CURLcode result = message->data.result;
        if (transfer == nullptr)
            continue;
        // Must come before drop(): finished() may still read figures from the easy handle, which
        // drop() releases.
        transfer->finished(result);
        drop(running, transfer);
    }
}

void TransferWorker::drop(std::vector<std::shared_ptr<CurlTransfer>>& running, CurlTransfer* transfer)
{
    const auto it =
        std::find_if(running.begin(), running.end(), [transfer](const auto& t) { return t.get() == transfer; });
    // Normal for a cancel that comes after the transfer ended or before it was added.
    if (it == running.end())
        return;
    // Removed mid-transfer, libcurl closes the connection rather than reuse it.
    curl_multi_remove_handle(multi_, (*it)->easy());
    (*it)->releaseEasy();
    running.erase(it);
}

} // namespace Platform::NetDetail

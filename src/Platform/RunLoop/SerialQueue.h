#pragma once
// One worker thread that runs jobs one at a time in the order given, away from the main
// thread (file reads, decoding). A job's completion, when given, runs on the run loop that
// was main when the job was queued. Destroying the queue finishes the jobs already queued.

#include "Platform/RunLoop/RunLoop.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Platform {

class SerialQueue {
public:
    using Job = std::function<void()>;

    SerialQueue();
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(Job job);
    void async(Job job, Job completionOnMain);
    // Blocks until every job queued so far has run (not their completions).
    void waitUntilIdle();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace Platform

/*
 * Runs queued jobs in order on one worker thread, which sleeps on a condition variable while the
 * queue is empty. Jobs run with the mutex released, so they can queue further jobs.
 */
#include "Platform/RunLoop/SerialQueue.h"

namespace Platform {

// The worker is the last member declared, so the mutex, conditions and flags it uses exist before
// it starts.
SerialQueue::SerialQueue() : worker_([this] { work(); }) {}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void SerialQueue::async(Job job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SerialQueue::async(Job job, Job completionOnMain)
{
    // Held weakly, so the completion is dropped if that loop has gone when the job ends.
    std::weak_ptr<RunLoop> loop = RunLoop::main().weak_from_this();
    async([loop, job = std::move(job), completion = std::move(completionOnMain)]() mutable {
        job();
        if (auto target = loop.lock())
            target->postFromAnyThread(std::move(completion));
    });
}

void SerialQueue::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    // The busy flag covers the job already taken off the queue but still running.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void SerialQueue::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty())
            return; // stopping, and nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
}

} // namespace Platform

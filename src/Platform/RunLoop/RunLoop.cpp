/*
 * Keeps scheduled calls in a map ordered by due time and runs them one at a time, while work from
 * other threads waits in a separate list under its own mutex. The driver supplies the time and is
 * told the earliest due time after changes to the queue. A second map leads from an entry's id to
 * its queue key, and the two must change together. An entry leaves both before its call runs, so a
 * stack of running entries records cancellation from inside the call.
 */
#include "Platform/RunLoop/RunLoop.h"

#include "Platform/RunLoop/RealClock.h"

#include <algorithm>
#include <atomic>

namespace Platform {

namespace {
std::atomic<RunLoop*> gInstalled{nullptr};
}

RunLoop::RunLoop(std::unique_ptr<Driver> driver) : driver_(std::move(driver)) {}
RunLoop::~RunLoop() = default;

RunLoop& RunLoop::main()
{
    if (auto* loop = gInstalled.load())
        return *loop;
    return RealClock::mainLoop();
}

void RunLoop::install(RunLoop* loop) { gInstalled.store(loop); }
RunLoop* RunLoop::installed() { return gInstalled.load(); }

void RunLoop::insert(Entry entry, double due)
{
    // The sequence number separates entries due at the same time. A repeat gets a new one on each
    // insertion, so it goes behind those already waiting for that instant.
    const Key key{due, sequence_++};
    index_[entry.id] = key;
    queue_.emplace(key, std::move(entry));
}

RunLoop::EntryId RunLoop::schedule(double delaySeconds, double repeatSeconds, Call call, const void* owner, int tag)
{
    Entry entry;
    entry.id = nextId_++;
    entry.anchor = now() + std::max(0.0, delaySeconds);
    // Zero or negative means one-shot; a tiny positive interval such as 0.00001 is raised to
    // 0.0001.
    entry.repeat = repeatSeconds > 0 ? std::max(repeatSeconds, kMinimumRepeatSeconds) : 0.0;
    entry.call = std::move(call);
    entry.owner = owner;
    entry.tag = tag;
    const EntryId id = entry.id;
    const double due = entry.anchor;
    insert(std::move(entry), due);
    rearm();
    return id;
}

void RunLoop::cancel(EntryId id)
{
    // A running entry is no longer in the queue, so marking it here is what keeps a repeat from
    // being inserted again.
    for (auto& running : running_)
        if (running.id == id)
            running.cancelled = true;
    const auto found = index_.find(id);
    if (found == index_.end())
        return;
    queue_.erase(found->second);
    index_.erase(found);
    rearm();
}

bool RunLoop::isScheduled(EntryId id) const
{
    if (index_.count(id) != 0)
        return true;
    // A one-shot that is running no longer counts as scheduled; a repeat does, unless its own call
    // has cancelled it.
    return std::any_of(running_.begin(), running_.end(),
                       [&](const Running& r) { return r.id == id && r.repeats && !r.cancelled; });
}

void RunLoop::performAfter(double delaySeconds, const void* owner, int tag, Call call)
{
    if (!isMainThread()) {
        std::weak_ptr<RunLoop> weak = weak_from_this();
        postFromAnyThread([weak, delaySeconds, owner, tag, call = std::move(call)]() mutable {
            if (auto loop = weak.lock())
                loop->performAfter(delaySeconds, owner, tag, std::move(call));
        });
        return;
    }
    const EntryId id = schedule(delaySeconds, 0.0, std::move(call), owner, tag);
    // Only entries with this mark are seen by cancelPerforms, so plain scheduled calls with the
    // same owner and tag survive it.
    queue_.at(index_.at(id)).perform = true;
}

template <typename Match>
void RunLoop::cancelWhere(Match match)
{
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->second.perform && match(it->second)) {
            index_.erase(it->second.id);
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    rearm();
}

void RunLoop::cancelPerforms(const void* owner, int tag)
{
    cancelWhere([&](const Entry& e) { return e.owner == owner && e.tag == tag; });
}

void RunLoop::cancelPerforms(const void* owner)
{
    cancelWhere([&](const Entry& e) { return e.owner == owner; });
}

void RunLoop::postFromAnyThread(Call call)
{
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(call));
    }
    driver_->wakeForPosts();
}

void RunLoop::runPosted()
{
    for (;;) {
        std::vector<Call> batch;
        {
            std::lock_guard lock(postedMutex_);
            // Swapping the list out lets the calls run without the mutex, so they may post more
            // work. The outer loop picks that up and ends only once the list is found empty.
            batch.swap(posted_);
        }
        if (batch.empty())
            return;
        for (auto& call : batch)
            call();
    }
}

std::optional<double> RunLoop::earliestDue() const
{
    if (queue_.empty())
        return std::nullopt;
    return queue_.begin()->first.first;
}

bool RunLoop::runEarliestDueBy(double time)
{
    // Posted work goes first and may schedule or cancel, so the queue is examined only afterwards.
    runPosted();
    if (queue_.empty() || queue_.begin()->first.first > time)
        return false;
    auto node = queue_.extract(queue_.begin());
    Entry entry = std::move(node.mapped());
    index_.erase(entry.id);
    // This is a stack because a call may itself run the loop; nested entries are popped before
    // control returns, leaving this one at the back.
    running_.push_back({entry.id, entry.repeat > 0, false});
    // The entry may cancel or destroy its owner; it runs from its own copy.
    const Call call = entry.call;
    if (call)
        call();
    const bool cancelled = running_.back().cancelled;
    running_.pop_back();
    if (entry.repeat > 0 && !cancelled) {
        // Fires stay on the anchor's grid; a late real clock skips the fires it missed.
        const double current = now();
        double next = 0;
        // With an anchor of 1.0 and a repeat of 0.5, a first call that ends at 2.2 passes over 1.5
        // and 2.0 and is next due at 2.5. Multiplying from the anchor avoids adding up rounding
        // errors.
        do {
            ++entry.fires;
            next = entry.anchor + static_cast<double>(entry.fires) * entry.repeat;
        } while (next <= current);
        insert(std::move(entry), next);
    }
    rearm();
    return true;
}

void RunLoop::rearm() { driver_->rearm(earliestDue()); }

} // namespace Platform

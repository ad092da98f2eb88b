/*
 * Delivers named notifications to registered handlers through a state block that the center shares
 * with its pending main-thread deliveries. Each registration is an entry held by both the center's
 * list and the observer handle, and its atomic flag says whether it still counts. Delivery copies
 * the list under the mutex and calls the handlers after releasing it. Removal only clears the
 * flag, so the list drops the entry at the next delivery.
 */
#include "Platform/Notifications/NotificationCenter.h"

#include "Platform/RunLoop/RunLoop.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Platform {

struct NotificationObserver::Entry {
    std::string name;
    NotificationCenter::Handler handler;
    // Atomic because Remove clears it without taking the center's mutex, possibly while another
    // thread is delivering.
    std::atomic<bool> registered{true};
};

struct NotificationCenter::State {
    std::mutex mutex;
    std::vector<std::shared_ptr<NotificationObserver::Entry>> entries;

    void Deliver(const Notification& notification)
    {
        std::vector<std::shared_ptr<NotificationObserver::Entry>> snapshot;
        {
            std::lock_guard lock(mutex);
            // Removed entries leave the list here, so a removed handler and what it captured can
            // stay in memory until the next post.
            std::erase_if(entries, [](const auto& e) { return !e->registered.load(); });
            snapshot = entries;
        }
        // The mutex is free by now, so a handler can add observers or post again without deadlock.
        // An observer added meanwhile is not in this snapshot and first hears the next post.
        for (const auto& entry : snapshot) {
            // The flag is read again because an earlier handler in this same delivery may have
            // removed this observer.
            if (entry->registered.load() && (entry->name.empty() || entry->name == notification.name))
                entry->handler(notification);
        }
    }
};

NotificationObserver::NotificationObserver(NotificationObserver&& other) noexcept : entry_(std::move(other.entry_)) {}

NotificationObserver& NotificationObserver::operator=(NotificationObserver&& other) noexcept
{
    if (this != &other) {
        Remove();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void NotificationObserver::Remove()
{
    if (entry_)
        entry_->registered.store(false);
    entry_.reset();
}

bool NotificationObserver::IsRegistered() const { return entry_ && entry_->registered.load(); }

NotificationCenter::NotificationCenter() : state_(std::make_shared<State>()) {}

NotificationCenter::~NotificationCenter()
{
    std::lock_guard lock(state_->mutex);
    // Handles may outlive the center; clearing the flags makes their IsRegistered return false.
    for (const auto& entry : state_->entries)
        entry->registered.store(false);
}

NotificationObserver NotificationCenter::AddObserver(std::string name, Handler handler)
{
    auto entry = std::make_shared<NotificationObserver::Entry>();
    entry->name = std::move(name);
    entry->handler = std::move(handler);
    {
        std::lock_guard lock(state_->mutex);
        state_->entries.push_back(entry);
    }
    NotificationObserver observer;
    observer.entry_ = std::move(entry);
    return observer;
}

void NotificationCenter::Post(const Notification& notification) { state_->Deliver(notification); }

void NotificationCenter::Post(std::string name, const void* sender, std::any userInfo)
{
    Post(Notification{std::move(name), sender, std::move(userInfo)});
}

void NotificationCenter::PostOnMainThread(Notification notification)
{
    auto& loop = RunLoop::main();
    if (loop.isMainThread()) {
        state_->Deliver(notification);
        return;
    }
    // A weak reference lets the queued delivery find out that the center has gone, instead of
    // keeping its state alive.
    std::weak_ptr<State> weak = state_;
    loop.postFromAnyThread([weak, notification = std::move(notification)] {
        if (auto state = weak.lock())
            state->Deliver(notification);
    });
}

void NotificationCenter::PostOnMainThread(std::string name, const void* sender, std::any userInfo)
{
    PostOnMainThread(Notification{std::move(name), sender, std::move(userInfo)});
}

} // namespace Platform

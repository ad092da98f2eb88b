#pragma once
// Named notifications with observers. Posting calls every observer of that name (and every
// observer of all names) in the order they were added, on the posting thread; PostOnMainThread
// delivers on the main run loop's thread (at once when already there, else from the
// loop). Observers may be removed, and may post, from inside a delivery. Each center is
// independent: create one per application (or per test).

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

struct Notification {
    std::string name;
    const void* sender = nullptr;
    std::any userInfo;
};

class NotificationCenter;

// Keeps an observer registered for as long as it lives (or until Remove).
class NotificationObserver {
public:
    NotificationObserver() = default;
    ~NotificationObserver() { Remove(); }
    NotificationObserver(NotificationObserver&& other) noexcept;
    NotificationObserver& operator=(NotificationObserver&& other) noexcept;
    NotificationObserver(const NotificationObserver&) = delete;
    NotificationObserver& operator=(const NotificationObserver&) = delete;

    void Remove();
    bool IsRegistered() const;

private:
    friend class NotificationCenter;
    struct Entry;
    std::shared_ptr<Entry> entry_;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // An empty name observes every notification.
    [[nodiscard]] NotificationObserver AddObserver(std::string name, Handler handler);

    void Post(const Notification& notification);
    void Post(std::string name, const void* sender = nullptr, std::any userInfo = {});
    // Delivery on the main thread; dropped when this center is gone by then.
    void PostOnMainThread(Notification notification);
    void PostOnMainThread(std::string name, const void* sender = nullptr, std::any userInfo = {});

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace Platform

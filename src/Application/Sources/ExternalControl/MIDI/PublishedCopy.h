#pragma once
// One immutable copy of a value that the main thread publishes and the render thread reads
// without locks or waiting. The main thread publishes a whole new copy; a copy it replaced
// is freed on the main thread once the render thread no longer holds it (the reader
// announces the copy it holds and checks it is still the current one, so the writer never
// frees a copy in use).

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace Vorn {

template <class T>
class PublishedCopy {
public:
    explicit PublishedCopy(T initial) : current_(new T(std::move(initial))) {}
    ~PublishedCopy()
    {
        delete current_.load();
        for (T* copy : retired_)
            delete copy;
    }
    PublishedCopy(const PublishedCopy&) = delete;
    PublishedCopy& operator=(const PublishedCopy&) = delete;

    // Main thread.
    void Publish(T next)
    {
        T* fresh = new T(std::move(next));
        retired_.push_back(current_.exchange(fresh));
        Reclaim();
    }
    void Reclaim()
    {
        const T* held = inUse_.load();
        std::erase_if(retired_, [held](T* copy) {
            if (copy == held)
                return false;
            delete copy;
            return true;
        });
    }

    // Render thread: Acquire, read, Release.
    const T& Acquire() noexcept
    {
        T* copy = current_.load();
        for (;;) {
            inUse_.store(copy);
            T* now = current_.load();
            if (now == copy)
                return *copy;
            copy = now;
        }
    }
    void Release() noexcept { inUse_.store(nullptr); }

private:
    std::atomic<T*> current_;
    std::atomic<const T*> inUse_{nullptr};
    std::vector<T*> retired_;
};

} // namespace Vorn

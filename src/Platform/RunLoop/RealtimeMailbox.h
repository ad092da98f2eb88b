#pragma once
// A fixed ring carrying values from one producer thread (the render thread, a worker) to
// the main thread. push never allocates, locks or blocks: a full mailbox refuses the value.
// One producer and one consumer at a time.

#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace Platform {

template <typename T, std::size_t N>
class RealtimeMailbox {
    static_assert(N >= 2 && (N & (N - 1)) == 0, "the capacity is a power of two");
    static_assert(std::is_trivially_copyable_v<T>, "values are copied without allocating");

public:
    static constexpr std::size_t capacity() { return N; }

    // Producer. False when full.
    bool push(const T& value) noexcept
    {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == N)
            return false;
        slots_[tail & (N - 1)] = value;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer. False when empty.
    bool pop(T& value) noexcept
    {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire))
            return false;
        value = slots_[head & (N - 1)];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    // Consumer: hands every waiting value to `receive`, oldest first; returns how many.
    template <typename Receive>
    std::size_t drain(Receive&& receive)
    {
        std::size_t count = 0;
        T value;
        while (pop(value)) {
            receive(value);
            ++count;
        }
        return count;
    }

private:
    std::array<T, N> slots_{};
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

} // namespace Platform

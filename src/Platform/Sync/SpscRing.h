#pragma once
// A bounded ring of values between one writing thread and one reading thread, lock-free and
// without allocation after construction; a push into a full ring fails and changes nothing.

#include <array>
#include <atomic>
#include <cstddef>

template <class T, std::size_t N>
class SpscRing {
public:
    bool Push(const T& value) noexcept
    {
        const std::size_t write = write_.load(std::memory_order_relaxed);
        if (write - read_.load(std::memory_order_acquire) == N)
            return false;
        slots_[write % N] = value;
        write_.store(write + 1, std::memory_order_release);
        return true;
    }
    bool Pop(T& value) noexcept
    {
        const std::size_t read = read_.load(std::memory_order_relaxed);
        if (read == write_.load(std::memory_order_acquire))
            return false;
        value = slots_[read % N];
        read_.store(read + 1, std::memory_order_release);
        return true;
    }
    bool Empty() const noexcept
    {
        return read_.load(std::memory_order_acquire) == write_.load(std::memory_order_acquire);
    }

private:
    std::array<T, N> slots_{};
    std::atomic<std::size_t> write_{0};
    std::atomic<std::size_t> read_{0};
};

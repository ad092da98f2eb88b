/*
 * Replaces the global operator new and delete so that a test can count the heap allocations of its
 * own thread. Each new here passes through Count(), which adds to thread-local totals only while a
 * counter is open. A counter notes the totals when it opens and reports the difference, so
 * counters may nest, but must close in reverse order on the thread that opened them.
 */
#include "Support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool tCounting = false;
thread_local std::size_t tAllocations = 0;
thread_local std::size_t tLargest = 0;

void Count(std::size_t size)
{
    if (tCounting) {
        ++tAllocations;
        if (size > tLargest)
            tLargest = size;
    }
}

void* CountedAlloc(std::size_t size)
{
    Count(size);
    // malloc(0) may return null, which would look like a failure here.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t align)
{
    Count(size);
    const auto a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become (163 / 64) *
    // 64 = 128, while Count() is given 100.
    void* p = std::aligned_alloc(a, ((size + a - 1) / a) * a);
    if (!p)
        throw std::bad_alloc();
    return p;
}
} // namespace

namespace TestSupport {

AllocationCounter::AllocationCounter() noexcept
    : start_(tAllocations), largestBefore_(tLargest), wasCounting_(tCounting)
{
    tCounting = true;
    // An inner scope measures its own largest from zero.
    tLargest = 0;
}

AllocationCounter::~AllocationCounter()
{
    tCounting = wasCounting_;
    // The outer scope covers the inner one, so the larger value stays: 500 before and 200 inside
    // leave 500.
    if (largestBefore_ > tLargest)
        tLargest = largestBefore_;
}

std::size_t AllocationCounter::Allocations() const noexcept { return tAllocations - start_; }

std::size_t AllocationCounter::LargestAllocation() const noexcept { return tLargest; }

} // namespace TestSupport

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        // This form must report failure as null, so the exception stops here.
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) { return CountedAlignedAlloc(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAlignedAlloc(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#pragma once
// Counts heap allocations made by the current thread while a scope is open. The test
// executables replace the global operator new and malloc family to feed it, so a test can
// prove that a real-time path allocates nothing:
//
//     AllocationCounter count;
//     model.Process(buffer, 128);
//     EXPECT_EQ(count.Allocations(), 0);

#include <cstddef>

namespace TestSupport {

class AllocationCounter {
public:
    AllocationCounter() noexcept;
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Allocations() const noexcept;
    // The size in bytes of the largest single allocation counted so far.
    std::size_t LargestAllocation() const noexcept;

private:
    std::size_t start_;
    std::size_t largestBefore_;
    bool wasCounting_;
};

} // namespace TestSupport

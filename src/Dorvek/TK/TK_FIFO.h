#pragma once
// A ring of floats between a writer and a reader on the same thread. Callers keep blocks
// within the capacity, never read more than DataReady and never let the writer overtake
// the reader; a block longer than the capacity is cut to it rather than overrunning memory.

#include <vector>

namespace Vorn::Dorvek::TK {

class FIFO {
public:
    void Initialize(unsigned capacity);
    void Reset() noexcept;
    void Deinitialize() noexcept;

    void Write(const float* in, int n) noexcept;
    void Read(float* out, int n) noexcept;
    int DataReady() const noexcept { return ready_; }
    int Capacity() const noexcept { return static_cast<int>(storage_.size()); }

private:
    std::vector<float> storage_;
    int write_ = 0;
    int read_ = 0;
    int ready_ = 0;
};

} // namespace Vorn::Dorvek::TK

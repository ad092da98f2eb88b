/*
 * Tests a block for silence on the bit patterns of its samples, in runs of 16 and then one by one.
 */
#include "DAW/Utilities/Silence.h"

#include <cstdint>
#include <cstring>

namespace Vorn::DAW::Utilities {

bool isSilent(const float* samples, int frames) noexcept
{
    constexpr int kRun = 16;
    const auto magnitudeBits = [samples](int i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, samples + i, sizeof bits);
        // Dropping the sign bit makes -0 equal to +0, while NaN and infinity keep non-zero
        // exponent bits.
        return bits & 0x7fffffffu;
    };
    int i = 0;
    for (; i + kRun <= frames; i += kRun) {
        std::uint32_t run = 0;
        for (int k = 0; k < kRun; ++k)
            run |= magnitudeBits(i + k);
        if (run != 0)
            return false;
    }
    for (; i < frames; ++i)
        if (magnitudeBits(i) != 0)
            return false;
    return true;
}

} // namespace Vorn::DAW::Utilities

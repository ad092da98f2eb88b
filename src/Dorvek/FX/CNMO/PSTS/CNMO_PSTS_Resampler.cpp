/*
 * Steps through the input in equal strides and interpolates each output from four neighbouring
 * samples.
 */
#include "Dorvek/FX/CNMO/PSTS/CNMO_PSTS_Resampler.h"

#include "Dorvek/FX/CNMO/PitchShifterSync/CNMO_PitchShifterSync_Hermite.h"

namespace Vorn::Dorvek::FX::CNMO::PSTS {

void Resampler::Process(const float* in, int m, float* out, int k) noexcept
{
    if (m <= 0 || k <= 0)
        return;
    auto x = [&](int i) { return i < 0 ? history_[3 + i] : in[i]; };
    const double step = static_cast<double>(m) / k;
    for (int j = 0; j < k; ++j) {
        const double p = j * step;
        // With m = 4 and k = 8 the step is 0.5, so j = 3 gives i = 1 and t = 0.5.
        const int i = static_cast<int>(p);
        const float t = static_cast<float>(p - i);
        out[j] = PitchShifterSync::Hermite4(x(i - 3), x(i - 2), x(i - 1), x(i), t);
    }
    // Copied out first, because with fewer than three inputs x() still reads the history being
    // replaced.
    const float last[3] = {x(m - 3), x(m - 2), x(m - 1)};
    history_[0] = last[0], history_[1] = last[1], history_[2] = last[2];
}

} // namespace Vorn::Dorvek::FX::CNMO::PSTS

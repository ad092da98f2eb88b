/*
 * Splits each channel into lows and highs, mixes the highs of both into one signal and adds it to
 * each channel's own lows. The filters carry their state from chunk to chunk and block to block,
 * so the chunk size does not affect the sound.
 */
#include "Dorvek/FX/CNMO/VoiceCanceler/CNMO_VoiceCanceler_Module.h"

#include <algorithm>
#include <cstring>

namespace Vorn::Dorvek::FX::CNMO::VoiceCanceler {

namespace {
constexpr float kSplitHz = 260.0f;
constexpr int kChunk = 64; // the lows are worked out this many frames at a time, on the stack
} // namespace

void Module::SetSampleRate(float fs) noexcept
{
    float b[3], a[2];
    TK::Filter::MakeButterworthLowPass(b, a, 1.0f, kSplitHz, fs);
    for (TK::Filter::FilterOrder2* f : {&leftFirst_, &rightFirst_, &leftSecond_, &rightSecond_})
        f->SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

void Module::Process(const float** in, float** out, int n) noexcept
{
    // A full centre amount is a plain stereo copy, since the mix below would still fold the highs
    // to mono. The filters stand still meanwhile.
    if (centreAmount_ == 1.0f) {
        for (int c = 0; c < 2; ++c)
            if (in[c] != out[c])
                std::memmove(out[c], in[c], sizeof(float) * static_cast<std::size_t>(n > 0 ? n : 0));
        return;
    }
    const float side = sideAmount_, centre = centreAmount_ * 0.5f;
    float lowL[kChunk], lowR[kChunk];
    for (int start = 0; start < n; start += kChunk) {
        const int m = std::min(kChunk, n - start);
        const float* l = in[0] + start;
        const float* r = in[1] + start;
        leftFirst_.Process(l, lowL, m);
        leftSecond_.Process(lowL, m);
        rightFirst_.Process(r, lowR, m);
        rightSecond_.Process(lowR, m);
        float* outL = out[0] + start;
        float* outR = out[1] + start;
        for (int i = 0; i < m; ++i) {
            // Taking the highs as input minus lows means the two parts add up to the input
            // exactly, apart from rounding.
            const float highL = l[i] - lowL[i];
            const float highR = r[i] - lowR[i];
            // With side 1 and centre 0, highs of 0.5 and 0.2 give 0.3 in both outputs, and equal
            // highs cancel. Both inputs are read before either output is written, so in-place use
            // works.
            const float y = side * (highL - highR) + centre * (highL + highR);
            outL[i] = lowL[i] + y;
            outR[i] = lowR[i] + y;
        }
    }
}

} // namespace Vorn::Dorvek::FX::CNMO::VoiceCanceler

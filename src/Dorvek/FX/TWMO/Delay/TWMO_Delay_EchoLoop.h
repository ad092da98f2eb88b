#pragma once
// The loop of the plain digital delays: the input plus the fed-back echo goes into an
// integer line (clamped, so a runaway feedback cannot grow without bound), the line's
// output through an echo filter becomes both the echo and the next feedback.

#include "Dorvek/TK/TK_DelayLine.h"

namespace Vorn::Dorvek::FX::TWMO::Delay {

struct EchoGains {
    float feedback;
    float dry;
    float wet;
    float writeLimit; // the written sample stays within ±writeLimit
};

// EchoFilter is any section with Process(const float*, float*, int); it runs one sample
// at a time because the feedback closes the loop sample by sample. in may equal out.
template <class EchoFilter>
void ProcessEchoLoop(const float* in, float* out, int n, TK::DelayLine& line, EchoFilter& echoFilter,
                     float& feedbackSample, const EchoGains& g) noexcept
{
    float fb = feedbackSample;
    for (int i = 0; i < n; ++i) {
        const float x = in[i];
        float w = x + fb;
        w = w < -g.writeLimit ? -g.writeLimit : (w > g.writeLimit ? g.writeLimit : w);
        const float delayed = line.Process(w);
        float e;
        echoFilter.Process(&delayed, &e, 1);
        fb = e * g.feedback;
        out[i] = g.dry * x + g.wet * e;
    }
    feedbackSample = fb;
}

} // namespace Vorn::Dorvek::FX::TWMO::Delay

#pragma once
// The loop of the plain digital delays: the input plus the fed-back echo goes into an
// integer line (clamped, so a runaway feedback cannot grow without bound), the line's
// output through an echo filter becomes both the echo and the next feedback.

#include "Dorvek/TK/TK_DelayLine.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::Delay {

struct EchoGains {
    float feedback;
    float dry;
    float wet;
    float writeLimit; // the written sample stays within ±writeLimit
};

// EchoFilter is any section with Process(const float*, float*, int) that gives the same
// samples over a block as one sample at a time. in may equal out.
//
// The loop closes sample by sample, but a run no longer than the delay reads only samples
// written before it: such a run is read and filtered whole, then its writes follow. A delay
// of 0 reads each sample as it is written, so it runs one sample at a time.
template <class EchoFilter>
void ProcessEchoLoop(const float* in, float* out, int n, TK::DelayLine& line, EchoFilter& echoFilter,
                     float& feedbackSample, const EchoGains& g) noexcept
{
    const auto written = [&g](float x, float fb) {
        const float w = x + fb;
        return w < -g.writeLimit ? -g.writeLimit : (w > g.writeLimit ? g.writeLimit : w);
    };
    float fb = feedbackSample;
    if (line.GetDelay() == 0) {
        for (int i = 0; i < n; ++i) {
            const float x = in[i];
            const float delayed = line.Process(written(x, fb));
            float e;
            echoFilter.Process(&delayed, &e, 1);
            fb = e * g.feedback;
            out[i] = g.dry * x + g.wet * e;
        }
        feedbackSample = fb;
        return;
    }
    constexpr int kRun = 128;
    float echo[kRun], w[kRun];
    while (n > 0) {
        const int m = std::min({n, line.GetDelay(), kRun});
        line.Read(echo, m);
        echoFilter.Process(echo, echo, m);
        for (int i = 0; i < m; ++i) {
            const float x = in[i];
            w[i] = written(x, fb);
            fb = echo[i] * g.feedback;
            out[i] = g.dry * x + g.wet * echo[i];
        }
        line.Write(w, m);
        in += m;
        out += m;
        n -= m;
    }
    feedbackSample = fb;
}

} // namespace Vorn::Dorvek::FX::TWMO::Delay

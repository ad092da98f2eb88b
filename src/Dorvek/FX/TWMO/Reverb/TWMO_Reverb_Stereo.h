#pragma once
// Two-channel reverb: per channel a 150 Hz high-pass, four long all-pass lines in
// series (different lengths left and right, so the sides decorrelate) and a colour
// low-pass between 2 and 20 kHz; the wet signal is mixed with the dry one at constant
// power.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

#include <vector>

namespace Vorn::Dorvek::FX::TWMO::Reverb {

class Stereo {
public:
    static constexpr int kLinesPerChannel = 4;

    Stereo() = default;
    ~Stereo();
    Stereo(const Stereo&) = delete;
    Stereo& operator=(const Stereo&) = delete;

    void Initialize();
    void Deinitialize() noexcept;
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset() noexcept;
    // Channel 0 left, 1 right; out may equal in.
    void Process(const float** in, float** out, int n) noexcept;

    // 0 … 1: wet √x, dry √(1 − x).
    void Mix(float x) noexcept;
    // 0 … 1: the output low-pass at x³·18000 + 2000 Hz.
    void Color(float x) noexcept;
    // Seconds for the longest line's repetitions to fall by 60 dB.
    void DecayTime(float seconds) noexcept;

    float AllPassGain() const noexcept { return g_; }
    // Entries of line i (0 … 3 left, 4 … 7 right): its delay in samples plus one.
    int LineLength(int i) const noexcept { return static_cast<int>(lines_[i].pairs.size() / 2); }

private:
    // One all-pass section y = x_old + g·y_old − g·x over a ring of (x, y) pairs whose
    // read index runs one entry ahead of the write index.
    struct AllPassLine {
        std::vector<float> pairs;
        int read = 1;
        int write = 0;
    };

    void UpdateDelayLines();
    void DesignOutputLowPass() noexcept;
    void RunLines(AllPassLine* lines, float* io, int n) noexcept;

    AmpCommon::ModelLifecycle life_{44100.0f};
    float wet_ = 1.0f;
    float dry_ = 0.0f;
    float color_ = 0.25f;
    float g_ = 0.8f;
    AllPassLine lines_[2 * kLinesPerChannel];
    TK::Filter::FilterOrder2_NEON highPass_[2];
    TK::Filter::FilterOrder2_NEON lowPass_[2];
    std::vector<float> scratch_[2];
};

} // namespace Vorn::Dorvek::FX::TWMO::Reverb

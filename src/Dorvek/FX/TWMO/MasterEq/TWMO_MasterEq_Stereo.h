#pragma once
// Three-band stereo equaliser: a 300 Hz low shelf, an 800 Hz peak and a 3 kHz high
// shelf, the same on both channels. A band at exactly 0 dB is skipped, so a flat EQ
// passes its input unchanged and costs nothing.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

namespace Vorn::Dorvek::FX::TWMO::MasterEq {

class Stereo {
public:
    Stereo() = default;
    ~Stereo();
    Stereo(const Stereo&) = delete;
    Stereo& operator=(const Stereo&) = delete;

    void Initialize();
    void Deinitialize() noexcept;
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept;
    // Channel 0 left, 1 right; out may equal in.
    void Process(const float** in, float** out, int n) noexcept;
    // Every band in use holds no state: a silent block in gives a silent block out and
    // leaves the EQ as it was.
    bool IsAtRest() const noexcept;

    // Band gains in dB. A changed gain redesigns its band and keeps the filters' state,
    // so moving a knob does not click; a gain of 0 dB also clears the band, so it starts
    // from rest when it comes back.
    void GainLow(float dB) noexcept;
    void GainMid(float dB) noexcept;
    void GainHi(float dB) noexcept;

private:
    enum Band : int { kLow = 0, kMid = 1, kHigh = 2, kBands = 3 };

    void SetGain(Band band, float dB) noexcept;
    void Design(Band band) noexcept;

    AmpCommon::ModelLifecycle life_{44100.0f};
    // [band][channel]: low shelf, mid peak, high shelf; left, right.
    TK::Filter::FilterOrder2_NEON filters_[kBands][2];
    float gainDb_[kBands] = {0.0f, 0.0f, 0.0f};
};

} // namespace Vorn::Dorvek::FX::TWMO::MasterEq

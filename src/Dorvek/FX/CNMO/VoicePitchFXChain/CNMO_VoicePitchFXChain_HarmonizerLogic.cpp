/*
 * Maps a sung pitch to a fractional scale degree, adds the interval there and converts both
 * degrees back to semitones; their difference is the shift. RecalcMaps builds the tables for both
 * directions and must run whenever the mode changes.
 */
#include "Dorvek/FX/CNMO/VoicePitchFXChain/CNMO_VoicePitchFXChain_HarmonizerLogic.h"

#include <cmath>

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

void HarmonizerLogic::SetMode(int mode) noexcept
{
    if (mode < 0 || mode > 6)
        return;
    mode_ = mode;
    RecalcMaps();
}

void HarmonizerLogic::RecalcMaps() noexcept
{
    // Mode 5 yields 0, 2, 3, 5, 7, 8, 10.
    degree_[0] = 0;
    for (int k = 1; k < 7; ++k)
        degree_[k] = degree_[k - 1] + kSteps[(mode_ + k - 1) % 7];
    chroma_[0] = 0.0f;
    for (int s = 1; s <= 10; ++s) {
        int k = 1;
        while (k < 6 && degree_[k] < s)
            ++k;
        // A semitone between two scale notes sits half a degree below the upper one: in major, 1
        // maps to 0.5 and 3 to 1.5.
        chroma_[s] = static_cast<float>(k) - (degree_[k] != s ? 0.5f : 0.0f);
    }
    chroma_[11] = degree_[6] == 11 ? 6.0f : 6.5f;
}

double HarmonizerLogic::DegreeToSemitones(double x) const noexcept
{
    int octaves = 0;
    // In major, degree -1 becomes 6 an octave down: 11 - 12 = -1.
    while (x < 0.0) {
        x += 7.0;
        --octaves;
    }
    const int whole = static_cast<int>(x / 7.0);
    octaves += whole;
    x -= 7.0 * whole;
    const int t = static_cast<int>(x);
    const double f = x - t;
    const double next = t + 1 < 7 ? degree_[t + 1] : 12.0;
    return degree_[t] + f * (next - degree_[t]) + 12.0 * octaves;
}

float HarmonizerLogic::GetSemitoneShift(float f0, int interval) const noexcept
{
    if (!(f0 > 0.0f) || !std::isfinite(f0))
        return 0.0f;
    const double ratio = double(f0) / referenceHz_;
    const double p = 12.0 * (std::log2(ratio) + std::ceil(1.0 / ratio)); // whole octaves keep p positive
    const int whole = static_cast<int>(p);
    // p counts from A, so taking 3 off makes it count from C: A gives 9.
    double q = ((whole - 3) % 12 + 12) % 12 + (p - whole) - key_;
    bool wrapped = false;
    if (q < 0.0) {
        q += 12.0;
        wrapped = true;
    }
    const int i = static_cast<int>(q) % 12;
    const double next = i + 1 < 12 ? chroma_[i + 1] : 7.0;
    double m = chroma_[i] + (q - std::floor(q)) * (next - chroma_[i]);
    // The octave added to q is seven degrees, taken off again here.
    if (wrapped)
        m -= 7.0;
    const double r = m + interval;
    // In C major, two steps up is 4 semitones from C but 3 from D.
    return static_cast<float>(DegreeToSemitones(r) - DegreeToSemitones(m));
}

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain

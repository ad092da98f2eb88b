#pragma once
// Diatonic harmony: how many semitones above a sung pitch lie a given number of scale steps
// in the chosen mode and key. Pitches between scale notes map to fractional degrees, so the
// shift changes smoothly as the voice glides.

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

class HarmonizerLogic {
public:
    HarmonizerLogic() { RecalcMaps(); }

    // 0 = major (Ionian) … 6 = Locrian, the rotations of the major scale's steps.
    void SetMode(int mode) noexcept;
    void SetKey(int key) noexcept { key_ = key; }
    float GetSemitoneShift(float f0, int interval) const noexcept;

private:
    void RecalcMaps() noexcept;
    double DegreeToSemitones(double degree) const noexcept;

    int mode_ = 0;
    int key_ = 0;
    float referenceHz_ = 440.0f;
    static constexpr int kSteps[7] = {2, 2, 1, 2, 2, 2, 1};
    float chroma_[12] = {};
    int degree_[7] = {};
};

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain

#pragma once
// Shared by the tuner tests: bring a tuner into service as the chain does, and the
// equal-tempered notes the tuners should name.

#include <cmath>

namespace TunerTestRig {

constexpr float kSampleRate = 44100.0f;
constexpr int kBlock = 128;

template <class Tuner>
void Prepare(Tuner& tuner, int maxBlock = kBlock)
{
    tuner.Initialize();
    tuner.SetMaxBufferSize(maxBlock);
    tuner.SetSampleRate(kSampleRate);
}

// The note k semitones from A4: frequency, pitch class counted from A, and octave in
// scientific pitch notation (changing at C).
struct Note {
    double hz;
    int pitchClass;
    int octave;
};

inline Note NoteFromA4(int k)
{
    return {440.0 * std::exp2(k / 12.0), ((k % 12) + 12) % 12, 4 + static_cast<int>(std::floor((k + 9) / 12.0))};
}

inline double DetuneByCents(double hz, double cents)
{
    return hz * std::exp2(cents / 1200.0);
}

} // namespace TunerTestRig

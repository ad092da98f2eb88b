#pragma once
// Shared by the tuner tests: bring a tuner into service as the chain does, the
// equal-tempered notes the tuners should name, and a recorded plucked string.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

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

inline double DetuneByCents(double hz, double cents) { return hz * std::exp2(cents / 1200.0); }

// A plucked A1 (55.223 Hz, 7 cents sharp), the first second of a noise-excited
// delay-line string, as 16-bit little-endian samples at 44.1 kHz. It carries six upward
// zero crossings per period, two of them nearly evenly spaced.
inline std::vector<float> RecordedPluckedA1()
{
    std::ifstream file(TONEWELL_FX_TEST_FIXTURES "/TWMO/Tuner/Fixtures/PluckedA1Plus7Cents.s16", std::ios::binary);
    std::vector<float> samples;
    unsigned char bytes[2];
    while (file.read(reinterpret_cast<char*>(bytes), 2))
        samples.push_back(static_cast<float>(static_cast<int16_t>(bytes[0] | bytes[1] << 8)) / 32768.0f);
    return samples;
}

} // namespace TunerTestRig

#pragma once
// Measurements the DSP tests assert on: levels, single-frequency gain and phase, and
// pitch. All work in double precision over a float signal.

#include <functional>
#include <span>
#include <vector>

namespace TestSupport {

double Rms(std::span<const float> x);
double Peak(std::span<const float> x);
double ToDb(double linear);
bool AllFinite(std::span<const float> x);

// Amplitude of the component at frequencyHz (a single-bin DFT over the whole span;
// give it a whole number of periods or a long span for an exact reading).
double AmplitudeAt(std::span<const float> x, double frequencyHz, double sampleRate = 44100.0);

// Share of the signal's energy (after removing its mean) at frequencies above
// frequencyHz, from a power spectrum of the whole span (zero-padded to a power of two).
double EnergyFractionAbove(std::span<const float> x, double frequencyHz, double sampleRate = 44100.0);

// Energy of the components that are not harmonics of frequencyHz against the energy of its
// harmonics below Nyquist, in dB: what a nonlinearity folds back (aliases, and anything else
// that is not the tone's own) against the tone. From a Blackman-Harris power spectrum of the
// longest power-of-two stretch at the start of x; a harmonic is the bins within 8 of its
// own, and DC (the bins near 0 Hz) counts on neither side.
double AliasToSignalDb(std::span<const float> x, double frequencyHz, double sampleRate = 44100.0);

// Energy of everything but the tone at frequencyHz (its harmonics, noise, sidebands) against
// the tone's, in dB: THD+N from the same spectrum, the tone being the bins within 8 of it.
double ThdPlusNoiseDb(std::span<const float> x, double frequencyHz, double sampleRate = 44100.0);

// The strongest line between loHz and hiHz that is not a harmonic of frequencyHz, against the
// fundamental, in dB (peak bins of the same spectrum): what a player hears as a stray tone
// beside the note, wherever it falls.
double StrongestLineBesidesHarmonicsDb(std::span<const float> x, double frequencyHz, double loHz, double hiHz,
                                       double sampleRate = 44100.0);

// Gain in dB of a block processor at one frequency: a sine of the given amplitude runs
// through it for settleSeconds, then the output amplitude is read over measureSeconds.
// The processor is any callable (float* io, int n); it is called in 128-frame blocks.
using BlockProcessor = std::function<void(float* io, int n)>;
double GainDbAt(const BlockProcessor& process, double frequencyHz, double amplitude = 0.01, double sampleRate = 44100.0,
                double settleSeconds = 0.5, double measureSeconds = 0.5);

// Fundamental frequency of a periodic signal, by autocorrelation refined with parabolic
// interpolation, searched between minHz and maxHz.
double EstimatePitchHz(std::span<const float> x, double minHz = 30.0, double maxHz = 5000.0,
                       double sampleRate = 44100.0);

// Frequency of the strongest spectral peak, by a fine single-bin scan around the
// coarse maximum (good to a fraction of a hertz on a long steady tone).
double DominantFrequencyHz(std::span<const float> x, double minHz, double maxHz, double sampleRate = 44100.0);

} // namespace TestSupport

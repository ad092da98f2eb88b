#pragma once
// The precision tuner. An autocorrelation pitch detector finds the note, or the embedded
// basic tuner while the detector hears nothing periodic; the fine tuner then sets a
// narrow band-pass (Q 25, less on the lowest notes) on that note's exact target (equal temperament or one of seven
// historical temperaments, at an adjustable A4), times the band-passed signal's zero
// crossings and reports the deviation in hundreds of cents (-1 ... +1 = ±100 cents, -1.1 =
// no note). Its Process output is that display signal, smoothed by a 2.25 Hz low-pass,
// not audio. The interface reads it through two lock-free pipes: deviation values for the
// needle or strobe, and a normalised two-period trace for the oscilloscope.
//
// Process runs on the audio thread; Detected, GetFreq, ReadCents, ReadOsc and the setters
// run on the interface thread while it does.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/LevelAdjust/TWMO_LevelAdjust_Module.h"
#include "Dorvek/FX/TWMO/Tuner/TWMO_Tuner_Module.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Oscilloscope.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_Pipes.h"
#include "Dorvek/FX/TWMO/TunerFine/TWMO_TunerFine_ZeroCrossingTimer.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/PitchDetector/TK_PitchDetector.h"

#include <atomic>
#include <tuple>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::TunerFine {

using NoteID = TK::NoteFreq::NoteID;

class Module {
public:
    static constexpr float kNoNoteDisplay = -1.1f;
    static constexpr float kDefaultDecimationRate = 130.0f; // deviation values per second
    static constexpr unsigned kDefaultOscPoints = 272;

    Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset() noexcept;

    // out receives the display signal; in and out may be the same buffer.
    void Process(const float* in, float* out, int n) noexcept;
    // The same into the module's own scratch: analysis only, in is left alone.
    void Process(const float* in, int n) noexcept;

    // The note found in the last block (moved by the transposition, mod 12) and its octave,
    // and as cents the mean display value of the last block in hundreds of cents.
    bool Detected(NoteID& note, int& octave, float& cents) const noexcept;
    float GetFreq() const noexcept { return measuredHz_.load(std::memory_order_relaxed); }

    // Take the next element of a pipe; false (out untouched) when there is none.
    bool ReadCents(OutputCentsPipe::Data*& out) noexcept { return centsPipe_.Read(out); }
    bool ReadOsc(OutputAudioPipe::Data*& out) noexcept { return oscPipe_.Read(out); }

    // These three retune on the next detected block, which mutes the display for 0.2 s.
    // A temperament above 7 or a root key above 11 is ignored, as is a reference that is
    // not positive and finite.
    void Temperament(unsigned index) noexcept;
    void RootKey(unsigned note) noexcept;
    void ReferenceA4(float hz) noexcept;

    void Transposition(int semitones) noexcept;
    void OscEnabled(bool enabled) noexcept;
    // Number of oscilloscope points, held between 1 and 5000.
    void OscNumPoints(int points) noexcept;
    // Deviation values fed to the pipe per second, held between 1 and the sample rate.
    void DecimationFreq(float perSecond) noexcept;
    void TrimIn(float dB) noexcept;

private:
    static constexpr int kNoNote = 12;

    void ConfigureForRate();
    void ProcessBlock(const float* in, float* out, int n) noexcept;
    bool FindNote(NoteID& note, int& octave, float& cents, float& hz) noexcept;
    void ProcessDetected(float* out, int n, int note, int octave, float innerCents, float innerHz) noexcept;
    void NewTarget(int note, int octave, unsigned temperament, int rootKey) noexcept;
    void DesignBandPass() noexcept;
    void Smooth(float* x, int n) noexcept;
    void FeedAndAverage(const float* x, int n) noexcept;
    int FeedPeriod() const noexcept;

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(inner_, input_); }

    AmpCommon::ModelLifecycle life_;

    ZeroCrossingTimer crossings_;
    std::atomic<float> measuredHz_{0.0f};
    std::atomic<float> meanDisplay_{kNoNoteDisplay};

    std::vector<float> inputCopy_;
    std::vector<float> ownOutput_;

    Oscilloscope oscilloscope_;
    TK::Filter::FilterOrder2_NEON bandPass_;
    TK::Filter::FilterOrder2_NEON smoother_;
    double targetHz_ = 440.0;

    Tuner::Module inner_;
    // A low string through a pickup crosses zero many times a period, differently each
    // period as its harmonics die away at their own rates, and the basic tuner groups those
    // crossings into one of its harmonics or none; the autocorrelation of a tenth of a
    // second of it peaks at the string's period however weak its fundamental.
    TK::PitchDetector::Module periodFinder_;
    // The note found in the last block and its octave, as one word (note + 12 · octave,
    // -1 for none) so the interface never reads one without the other.
    std::atomic<int> found_{-1};
    int currentNote_ = kNoNote;
    int currentOctave_ = 0;
    int samplesSinceTarget_ = 0;

    bool restartSmoother_ = false;
    float heldSmoothed_ = 0.0f;
    int smootherCounter_ = 0;
    int smootherPeriod_ = 1;

    OutputAudioPipe oscPipe_;
    OutputCentsPipe centsPipe_;
    int feedCounter_ = 0;
    std::atomic<int> feedPeriod_{1};
    std::atomic<float> decimationRate_{kDefaultDecimationRate};

    std::atomic<bool> oscEnabled_{true};
    std::atomic<unsigned> oscPoints_{kDefaultOscPoints};
    std::atomic<unsigned> temperament_{0};
    std::atomic<int> rootKey_{3}; // C
    std::atomic<float> referenceA4_{440.0f};
    std::atomic<int> transposition_{0};
    std::atomic<bool> retargetRequested_{false};

    LevelAdjust::Module input_;
};

} // namespace Vorn::Dorvek::FX::TWMO::TunerFine

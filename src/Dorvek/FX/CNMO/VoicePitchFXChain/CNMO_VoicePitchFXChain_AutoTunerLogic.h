#pragma once
// Finds the note a sung pitch is corrected to (the nearest note of the key and scale, with
// hysteresis between neighbours) and glides the correction towards it over the tracking time.

namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain {

namespace AutoTunerDefines {
using Key = int;   // 0 = the pitch class of MIDI note 60
using Scale = int; // 0 major … 6 Locrian, 7 chromatic, kScaleOff switches correction off
constexpr Scale kScaleChromatic = 7;
constexpr Scale kScaleOff = 127;
extern const unsigned char gcScales[8][12];
} // namespace AutoTunerDefines

class AutoTunerLogic {
public:
    AutoTunerLogic();

    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int) noexcept {}
    void SetKey(AutoTunerDefines::Key key) noexcept;
    void SetScale(AutoTunerDefines::Scale scale) noexcept;
    void SetTracking(float ms) noexcept;
    void SetAccuracy(float accuracy) noexcept { accuracy_ = accuracy; }
    // Forgets the notes and the glide, so a replay after Reset is exact.
    void Reset() noexcept;

    // Correction in semitones for a block of n samples sung at f0 Hz.
    float ProcessVoiced(float f0, int n) noexcept;
    void ProcessUnvoiced() noexcept { voicedBefore_ = false; }

    bool NoteAllowed(int midi) const noexcept { return midi >= 0 && midi < 128 && mask_[midi] != 0; }
    int TrackingSamples() const noexcept { return trackingSamples_; }
    // The note to correct towards, or -1 when the scale allows none.
    float FindNoteToSnapTo(float x) noexcept;

private:
    void RebuildMask() noexcept;
    void RecomputeTracking() noexcept;

    float sampleRate_ = 0.0f;
    int key_ = 0;
    int scale_ = 5;
    int mask_[128] = {};
    float referenceHz_ = 440.0f;
    float accuracy_ = 0.5f;
    float trackingMs_ = 20.0f;
    float glideProgress_ = 0.0f;
    float glideIncrement_ = 0.0f;
    bool gliding_ = false;
    bool voicedBefore_ = false;
    int trackingSamples_ = 1000;
    float target_ = 100.0f;
    float lastNote_ = 0.0f;
    float lastMidpoint_ = -1.0f;
};

} // namespace Vorn::Dorvek::FX::CNMO::VoicePitchFXChain

#pragma once
// What the tools panel and the full tuner's screens ask of the engine: both tuners, their
// settings and readings, and the song and demo players.

#include "Application/Sources/Contracts/SharedContract.h"

#include <cstddef>
#include <optional>
#include <string>

class ISongPlayer;

class ITunerTools : public SharedContract<ITunerTools> {
public:
    virtual ~ITunerTools() = default;

    struct PitchwiseNote {
        std::string note; // "A", "Bb", … "Ab"
        int octave = 0;
        float cents = 0;
    };
    // The fine tuner's latest waveform: samples stay valid until the next getPitchwiseWave.
    struct PitchwiseWave {
        const float* samples = nullptr;
        std::size_t count = 0;
    };
    virtual void setTunerActive(bool active) = 0;
    virtual bool isTunerActive() const = 0;
    virtual void setTunerMute(bool mute) = 0;
    virtual bool isTunerMute() const = 0;
    virtual void bypassBasicTuner(bool bypass) = 0;
    virtual bool deviceSupportsTunerProcessing() = 0;
    virtual std::optional<PitchwiseNote> pitchwiseNote() const = 0;
    // The next queued reading (a fraction of a semitone, below -1 for no note), or none.
    virtual std::optional<float> getPitchwiseCents() = 0;
    virtual std::optional<PitchwiseWave> getPitchwiseWave() = 0;
    virtual float getPitchwiseFreq() const = 0;
    virtual void setPitchwiseDecimation(float perSecond) = 0;
    virtual void setPitchwiseWaveDecimation(float points) = 0;
    virtual void setPitchwiseOscEnabled(bool enabled) = 0;
    virtual void setPitchwiseTemperament(int temperament) = 0;
    virtual void setPitchwiseRootKey(int key) = 0;
    virtual void setPitchwiseSensitivity(float sensitivity) = 0;
    virtual void setPitchwiseReference(float hz) = 0;
    virtual void setPitchwiseTransposition(int semitones) = 0;
    // The basic tuner's note ("A" … "Ab") and cents; false while it hears none.
    virtual bool getTunerNote(std::string& note, float& cents) const = 0;

    // Owned by the engine; null before initEngine.
    virtual ISongPlayer* filePlayer() const = 0;
    virtual ISongPlayer* demoPlayer() const = 0;
    virtual void setDemoPlayerIsPlaying(bool playing) = 0;
};

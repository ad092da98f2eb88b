#pragma once
// What the screens ask of the application engine. The program's engine installs itself as
// the shared one; screen tests install a fake. Header only, so the screens' libraries need
// not link the engine. Main thread only.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

class IKelvoAppEngine {
public:
    virtual ~IKelvoAppEngine() = default;

    // Starts the audio device (unless the application holds it or it already plays).
    virtual void play() = 0;
    // Stops the audio device.
    virtual void stop() = 0;

    // The installed engine; a logic error before one is installed.
    static IKelvoAppEngine& shared()
    {
        if (!slot())
            throw std::logic_error("IKelvoAppEngine::shared before an engine was installed");
        return *slot();
    }
    static bool hasShared() { return slot() != nullptr; }
    // Not owned; null uninstalls.
    static void setShared(IKelvoAppEngine* engine) { slot() = engine; }

    // ---- the full tuner's screens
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
    // The input level stage's peak meter.
    virtual float readMeterIn() const = 0;

private:
    static IKelvoAppEngine*& slot()
    {
        static IKelvoAppEngine* engine = nullptr;
        return engine;
    }
};

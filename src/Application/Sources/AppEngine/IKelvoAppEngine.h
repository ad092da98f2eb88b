#pragma once
// What the screens ask of the application engine. The program's engine installs itself as
// the shared one; screen tests install a fake. Header only, so the screens' libraries need
// not link the engine. Main thread only.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

class DrumEngineDelegate;
class KelvoAppEngineDelegate;
class UXDeferredAlert;
namespace Platform {
class Folders;
class NotificationCenter;
class UserDefaults;
} // namespace Platform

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

private:
    static IKelvoAppEngine*& slot()
    {
        static IKelvoAppEngine* engine = nullptr;
        return engine;
    }

public:
    // ---- the main screen: start-up, engine callbacks, splash and audio monitor
    virtual void initEngine() = 0;
    // Not owned; null clears it.
    virtual void setDelegate(KelvoAppEngineDelegate* delegate) = 0;
    virtual void applyMonitorArmChanges() = 0;
    virtual void hardwareUnmute() = 0;
    virtual void applicationDidBecomeActive() = 0;
    virtual void applicationWillResignWithBackgroundAudio(bool background) = 0;
    virtual bool backgroundAudio() const = 0;
    virtual void selectInSection(int section, int effect) = 0;
    virtual const std::string& currentInputRoute() const = 0;
    virtual int noFeedbackMode() const = 0;
    virtual void setNoFeedbackMode(int mode, bool forced) = 0;
    virtual std::string getParameterDisplay(int parameter, int section) = 0;
    // False, with the rig unchanged and the delegate told, when the text holds no preset.
    virtual bool loadPresetFromXML(const std::string& xml, bool loadDrums) = 0;
    virtual bool stompdeckWasEverConnected() const = 0;
    virtual void autoLinkStompsToStompdeck() = 0;
    virtual void midiGuiAutomationsRefresh() = 0;
    virtual void readMeters(float& in, float& outLeft, float& outRight) const = 0;
    virtual bool midiLearnActive() const = 0;
    virtual bool midiSettingLearnActive() const = 0;
    virtual void midiSettingLearnComplete() = 0;
    virtual void handleMidiBankPrevious() = 0;
    virtual void handleMidiBankNext() = 0;
    virtual void handleBoardSwitchMode() = 0;
    virtual bool isInterAppAudioConnected() const = 0;
    virtual bool isAudiobusConnected() const = 0;
    virtual double getStreamFormatSampleRate() const = 0;
    virtual float getCpuLoad() const = 0;
    virtual float getMaxCpuLoad() const = 0;
    // The audio device as the session reports it: its rate, the rate asked for, and the
    // frames per block now and as asked (the current ones when nothing was asked).
    virtual double sessionSampleRate() const = 0;
    virtual double sessionPreferredSampleRate() const = 0;
    virtual double sessionBufferFrames() const = 0;
    virtual double sessionPreferredBufferFrames() const = 0;
    virtual bool deviceSupportsStudio() const = 0;
    virtual bool applicationSupportsCadencer() const = 0;
    // The drum machine's engine delegate (the engine's own until a screen takes over; null
    // gives it back) and its sounds, loaded in the background.
    virtual DrumEngineDelegate* drumEngineDelegate() const = 0;
    virtual void setDrumEngineDelegate(DrumEngineDelegate* delegate) = 0;
    virtual void loadDrumSounds() = 0;
    virtual Platform::UserDefaults& userDefaults() = 0;
    virtual UXDeferredAlert& alerts() = 0;
    virtual Platform::NotificationCenter& notifications() = 0;

    // Presets panel and favourites: the rig as the engine's current-preset text, and the
    // application's folders (Documents for the user's library, Private for the favourites,
    // the resources for the factory files).
    virtual std::string getCurrentPresetAsXML() const = 0;
    virtual const Platform::Folders& folders() const = 0;

    // Setup panel: levels, latency, no-feedback, channels, monitoring and the switches, each
    // setter writing its settings key; the routes and devices they depend on.
    virtual float levelIn() const = 0;
    virtual float levelOut() const = 0;
    virtual void setLevelIn(float level) = 0;
    virtual void setLevelOut(float level) = 0;
    virtual bool ultraLowBufferSize() const = 0;
    virtual void setUltraLowBufferSize(bool on) = 0;
    virtual bool isRunningNormalBuffersize() const = 0;
    virtual void toggleNoFeedback() = 0;
    virtual bool autoSleep() const = 0;
    virtual void setAutoSleep(bool on) = 0;
    virtual bool retainSettings() const = 0;
    virtual void setRetainSettings(bool on) = 0;
    virtual void setBackgroundAudio(bool on) = 0;
    virtual bool inputMonitorMode() const = 0;
    virtual void setInputMonitorMode(bool on) = 0;
    virtual bool playbackMonitorMode() const = 0;
    virtual void setPlaybackMonitorMode(bool on) = 0;
    virtual bool recordPreRollEnabled() const = 0;
    virtual void setRecordPreRollEnabled(bool on) = 0;
    virtual int getPreferredInputChannel() const = 0;
    virtual void setPreferredInputChannel(int channel) = 0;
    virtual int deviceInputChannels() const = 0;
    virtual const std::string& currentOutputRoute() const = 0;
    virtual bool machineHasBuiltInMic() const = 0;
    virtual bool isAudiobusOutputPortConnected() const = 0;
    virtual int indexForSystemPlatform() const = 0;

    // Rig screens: parameters, models, bypass status, trims, learn, bindings, foot-controller links.
    virtual void setParameter(int parameter, float value, int section) = 0;
    virtual float getParameter(int parameter, int section) = 0;
    virtual float getFactoryParameter(int parameter, int section) const = 0;
    virtual bool getStateTypeForParameter(int parameter, int section) const = 0;
    virtual int getEffectSelectedInSection(int section) const = 0;
    virtual bool getLastAmpBypassStatus() = 0;
    virtual bool getLastBypassStatusInSection(int section, int bypassParameter) = 0;
    virtual void setTrimmingParameter(int trim, float value, int section) = 0;
    virtual float getTrimmingParameter(int trim, int section) const = 0;
    virtual void midiLearnStartSection(int section, int parameter) = 0;
    virtual void midiRemoveAssociationsForSection(int section) = 0;
    virtual bool parameterIsAssociated(int parameter, int section, bool toStompdeck) const = 0;
    virtual bool stompDeckExternalPedalAssociatedToParameter(int parameter, int section) const = 0;
    virtual bool stompDeckAssociationsEnabled() const = 0;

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

    // ---- the main screen's panel navigation
    virtual float getBpm() const = 0;

    // ---- master-effects panels: the multitrack bridge whose master parameters they set (null before initEngine)
    virtual class DawMultiTrax* multiTrax() const = 0;

    // ---- live readings of stomp models: the model's display value in that section, 0 for another model
    virtual float getDataForEffect(int effect, int section) const = 0;

    // ---- the tools panel: tuner readout, tempo, metronome, the players and the multitrack bridge
    // The basic tuner's note ("A" … "Ab") and cents; false while it hears none.
    virtual bool getTunerNote(std::string& note, float& cents) const = 0;
    virtual void setBpm(float bpm) = 0;
    // The metronome as it runs now (0 off), and whether the tools switched it on.
    virtual int getMetronomeActive() const = 0;
    virtual bool metronomeActiveFromTools() const = 0;
    virtual void setMetronomeActiveFromTools(bool on) = 0;
    // Owned by the engine; null before initEngine.
    virtual class KelvoAppPlayer* filePlayer() const = 0;
    virtual class KelvoAppDemoPlayer* demoPlayer() const = 0;
    virtual void setDemoPlayerIsPlaying(bool playing) = 0;
    virtual void setMonitorEnabledWhenArmed(bool on) = 0;
};

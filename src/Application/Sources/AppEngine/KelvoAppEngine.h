#pragma once
// The one facade between the screens and the audio side. It builds and owns the engine
// bridge, the audio device, the routing-host adaptor and the inter-app node, the players,
// the drum machine and its two bridges; keeps the user's audio settings in the user
// defaults; runs the idle tick (every 0.1 s while something needs it) and the delayed save
// of tempo and levels; and tells exactly one delegate (the main screen) what happens on
// its own.
//
// Every operation runs on the main thread (the JUCE message thread). The platform
// services come in through KelvoAppServices, so tests build the engine as often as they
// like; `shared` is the program's one instance, installed at launch.

#include "Application/Sources/AppEngine/DrumsEngineBridges.h"
#include "Application/Sources/AppEngine/IKelvoAppEngine.h"
#include "Application/Sources/Contracts/KelvoAppEngineDelegate.h"
#include "Application/Sources/Contracts/TimelineTempoSink.h"
#include "Application/Sources/AppEngine/KelvoAppPlayer.h"
#include "Application/Sources/AppEngine/KelvoAppServices.h"
#include "Application/Sources/AppEngine/MidiControlNames.h"
#include "Application/Sources/AppEngine/Standins/StudioDrumEngineDelegate.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachine.h"
#include "Application/Sources/Editions/DeviceProbes.h"
#include "Application/Sources/Engine/DspEngine.h"
#include "Application/Sources/Daw/RecorderMultiTrax.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "MTK/InterAppAudio/AudiobusIO.h"
#include "MTK/InterAppAudio/InterAppAudioEngine.h"
#include "MTK/Nxux/NXTimer.h"
#include "Platform/RunLoop/MainThreadWake.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SharingServices;
struct ReportFacts;

class KelvoAppEngine final : public IKelvoAppEngine, public IDspEngineHost, public IPresetDrumsProvider {
public:
    // The routing host's notice that its connections changed.
    static constexpr const char* kRoutingConnectionsChangedNotification = "RoutingHostConnectionsChanged";
    static constexpr const char* kMetronomeClickFile = "El_Sticks_noaccent.raw";

    explicit KelvoAppEngine(KelvoAppServices services);
    ~KelvoAppEngine() override;
    KelvoAppEngine(const KelvoAppEngine&) = delete;
    KelvoAppEngine& operator=(const KelvoAppEngine&) = delete;

    // ---- the program's one instance
    static void installShared(std::unique_ptr<KelvoAppEngine> engine);
    static KelvoAppEngine& shared();
    static std::unique_ptr<KelvoAppEngine> releaseShared();

    // Float settings: a present key not greater than 0 (or not a number) reads as 1.0,
    // except "bpm", doubled while below 55; an absent key is written with the default.
    static float getFloatFromUserSetting(Platform::UserDefaults& defaults, std::string_view key, float fallback);
    float getFloatFromUserSetting(std::string_view key, float fallback)
    {
        return getFloatFromUserSetting(defaults(), key, fallback);
    }
    // Levels 0 to 1: absent reads (and is written as) 0.5; a stored 0 stays 0.
    static float getLevelFromUserSetting(Platform::UserDefaults& defaults, std::string_view key);
    AudioComponentDescription interAppAudioDescription() const;
    std::string audiobusApiKey() const;

    // ---- life cycle and audio device
    void initEngine();
    // Starts the device unless held by the application or already playing; `playing`
    // is set only when the device really started.
    void play() override;
    void stop() override;
    void setEngineMutedByApp(bool muted);
    bool engineMutedByApp() const { return engineMutedByApp_; }
    bool isPlaying() const { return playing_; }
    void applicationDidBecomeActive() { play(); }
    void applicationWillResignWithBackgroundAudio(bool) {}
    void safeUnmute();
    void hardwareUnmute() { safeUnmute(); }
    void resetDspEngine() override;
    MixExportFacts mixExportFacts() const override;
    void idleTick();
    // What keeps the idle tick running: it runs every 0.1 s while at least one of these
    // needs it, and not at all otherwise, so an idle program sleeps. MIDI input needs none:
    // what a message leaves for the main thread wakes it.
    enum class IdleTickNeed : unsigned { FootController = 1u << 0, Screen = 1u << 1 };
    void setIdleTickNeeded(IdleTickNeed need, bool needed);
    bool isIdleTickRunning() const { return idleTimer_ && idleTimer_->isRunning(); }
    // Work queued for the main thread by the render thread runs once at once, whether the
    // tick runs or not, when the queuing side calls wake() on this (any thread: it neither
    // allocates nor locks). Exists from initEngine on.
    const Platform::MainThreadWake* mainThreadTasksWake() const { return mainThreadTasksWake_.get(); }
    AudioIOBase* audioIO() const { return dspAudioHardware_.get(); }
    DspEngine* dspEngine() const { return dspEngine_.get(); }
    KelvoAppEngineDelegate* delegate() const { return delegate_; }
    void setDelegate(KelvoAppEngineDelegate* delegate) { delegate_ = delegate; }
    const KelvoAppServices& services() const { return services_; }
    const DeviceProbes& probes() const { return probes_; }
    // Writes the pending delayed save now (shutdown); false when none was pending.
    bool flushPendingSave();
    bool isSavePending() const { return timedSaveChanges_ && timedSaveChanges_->isRunning(); }

    // ---- settings
    void setAutoSleep(bool on);
    bool autoSleep() const { return autoSleep_; }
    void applyAutoSleep();
    bool idleTimerDisabled() const { return idleTimerDisabled_; }
    void setRetainSettings(bool on);
    bool retainSettings() const { return retainSettings_; }
    void setRecordPreRollEnabled(bool on);
    bool recordPreRollEnabled() const { return recordPreRollEnabled_; }
    void setBackgroundAudio(bool on);
    bool backgroundAudio() const;
    void setPreferredInputChannel(int channel);
    int getPreferredInputChannel() const { return inputMonitorMode_ ? 0 : defaultInputChannel_; }
    void setLevelIn(float level);
    void setLevelOut(float level);
    float levelIn() const { return levelIn_; }
    float levelOut() const { return levelOut_; }
    void setUltraLowBufferSize(bool on);
    bool ultraLowBufferSize() const { return ultraLowBufferSize_; }
    void setInputMonitorMode(bool on);
    bool inputMonitorMode() const { return inputMonitorMode_; }
    void setPlaybackMonitorMode(bool on);
    bool playbackMonitorMode() const { return playbackMonitorMode_; }
    void setNoFeedbackMode(int mode) { setNoFeedbackMode(mode, false); }
    void setNoFeedbackMode(int mode, bool forced);
    int noFeedbackMode() const { return noFeedbackMode_; }
    void toggleNoFeedback();

    // ---- inter-app audio and the routing host
    void setupInterAppAudio();
    void setupAudiobus();
    bool isAudiobusConnected() const { return audiobus_ && audiobus_->audiobusConnected(); }
    bool isAudiobusOutputPortConnected() const { return audiobus_ && audiobus_->senderPortConnected(); }
    // Type 0 playback, 1 record, any other value rewind.
    void addAudiobusTrigger(void* trigger, int type);
    void* getAudiobusTriggerForType(int type) const;
    void audiobusConnectionsChanged();
    InterAppAudioEngine* interAppEngine() const { return interAppEngine_.get(); }
    AudiobusIO* audiobus() const { return audiobus_.get(); }

    // ---- model indexes, parameters and presets
    static std::optional<std::string> productCodeForAmpIndex(int index);
    static std::optional<std::string> productCodeForStompIndex(int index);
    static int indexForAmpProductCode(std::string_view code);
    static int indexForStompProductCode(std::string_view code);
    void selectInSection(int section, int effect);
    int getEffectSelectedInSection(int section) const;
    float getDataForEffect(int effect, int section) const override;
    static bool isVocalEffect(int effect) { return DspEngine::IsVocalEffect(effect); }
    bool getLastAmpBypassStatus();
    bool getLastBypassStatusInSection(int section, int bypassParameter);
    void doNotShowWarningForCNFX();
    void disableAlertForCNFX();
    void setRow(RowRef row, float position) override;
    float rowPosition(RowRef row) override;
    bool rowIsSwitch(RowRef row) const override;
    float rowFactoryPosition(RowRef row) const override;
    std::string rowDisplay(RowRef row) override;
    std::string rowName(RowRef row) override;
    // The same rows by number, as the command line and the association tables give them.
    void setParameter(int row, float position, int section) { setRow({section, row}, position); }
    float getParameter(int row, int section) { return rowPosition({section, row}); }
    void setTrimmingParameter(int trim, float value, int section);
    float getTrimmingParameter(int trim, int section) const;
    void setTrimmingAmpBypass();
    void setTrimmingCabBypass();
    // False, with the rig unchanged and the delegate told, when the text holds no preset.
    bool loadPresetFromXML(const std::string& xml, bool loadDrums);
    std::string getCurrentPresetAsXML() const;
    void storePreset(int slot);
    bool savePresets();
    void invalidatePreset(int slot);
    void resumePreset(int slot);
    bool isPresetValid(int slot) const;
    std::string getPresetNameAtIndex(int slot) const;
    void setPresetName(const std::string& name, int slot);
    // Tilt: accelerometer samples in g (y on a phone, x on a tablet).
    void accelerometerDidAccelerate(double x, double y);
    bool accelerometerOn() const { return accelerometerOn_; }

    // ---- tuner, metronome, tempo
    void setTunerActive(bool active) override;
    bool isTunerActive() const override;
    void setTunerMute(bool mute) override;
    bool isTunerMute() const override;
    void bypassBasicTuner(bool bypass) override;
    bool getTunerNote(std::string& note, float& cents) const override;
    bool getPitchwiseNote(std::string& note, int& octave, float& cents) const;
    std::optional<PitchwiseNote> pitchwiseNote() const override;
    std::optional<float> getPitchwiseCents() override;
    std::optional<PitchwiseWave> getPitchwiseWave() override;
    float getPitchwiseFreq() const override;
    void setPitchwiseDecimation(float perSecond) override;
    void setPitchwiseWaveDecimation(float points) override;
    void setPitchwiseOscEnabled(bool enabled) override;
    void setPitchwiseTemperament(int temperament) override;
    void setPitchwiseRootKey(int key) override;
    void setPitchwiseSensitivity(float sensitivity) override;
    void setPitchwiseReference(float hz) override;
    void setPitchwiseTransposition(int semitones) override;
    static constexpr std::array<const char*, 12> kNoteNames{"A",  "Bb", "B", "C",  "C#", "D",
                                                            "Eb", "E",  "F", "F#", "G",  "Ab"};

    void initMetronome();
    // Frames of the click loaded (0 when the file was missing or empty).
    size_t metronomeClickFrames() const { return clickFrames_; }
    void setMetronomeActive(int state, bool alsoWhenTransportStopped);
    void setMetronomeActive(int state) override { setMetronomeActive(state, false); }
    void setMetronomeActiveFromTools(bool on) override;
    void setMetronomeActiveDuringPreroll() override;
    int getMetronomeActive() const override { return metronomeStatus_; }
    bool metronomeActiveFromTools() const override { return metronomeActiveFromTools_; }
    void refreshTransportPlaybackMode() override;
    void resetmAbsoluteFrameCounter() override;
    uint64_t getAbsoluteFrameCounter() const override;
    void setBpm(float bpm) override;
    float getBpm() const override;

    KelvoAppPlayer* filePlayer() const override { return filePlayer_.get(); }
    KelvoAppDemoPlayer* demoPlayer() const override { return demoPlayer_.get(); }
    void setDemoPlayerIsPlaying(bool playing) override;
    void setMonitorEnabledWhenArmed(bool on) override;
    DrumMachine* drumMachine() const override { return drumMachine_.get(); }
    DrumsEngineBridge* drumsEngineBridge() const { return drumsEngineBridge_.get(); }
    DrumsEnginePreviewBridge* drumsEnginePreviewBridge() const { return drumsEnginePreviewBridge_.get(); }
    // The studio bridge the engine owns; null before initEngine.
    DawMultiTrax* multiTrax() const { return multiTrax_; }
    Vorn::DAW::Engine* studioEngine() override { return multiTrax_ != nullptr ? &multiTrax_->Engine() : nullptr; }
    IMasterEffects* masterEffects() const override { return multiTrax_; }
    void setTimelineTempoSink(TimelineTempoSink* sink) override;

    // ---- routes, monitoring, no-feedback, buffer size
    void dspApplyLevelInAndOut();
    void readMeters(float& in, float& outLeft, float& outRight) const;
    void applyMonitorArmChanges();
    void applyPlaybackMonitorChanges();
    void applyDspNoFeedback() override;
    void updateEnableInputFilter();
    void enableProcessFilter(bool on);
    bool IsProcessingFilter() const;
    void setAudioBufferSize(int frames);
    void applyUltraLowBufferSize();
    bool isRunningNormalBuffersize() const;
    float getAudioBufferSize() const { return static_cast<float>(currentBufferSize_); }
    int deviceInputChannels() const;
    bool isInterAppAudioConnected() const;
    double getStreamFormatSampleRate() const;
    float getCpuLoad() const;
    float getMaxCpuLoad() const;
    int getRecordingLatencySamples() const override;
    std::string getSystemInformations() const;
    const std::string& currentInputRoute() const { return currentInputRoute_; }
    const std::string& currentOutputRoute() const { return currentOutputRoute_; }
    int indexForSystemPlatform() const { return indexForSystemPlatform_; }

    // ---- MIDI learn and the MIDI association list
    bool midiLearnActive() const;
    void midiLearnStartSection(int section, int parameter);
    void midiLearnCancel();
    int midiAssociationsCount() const override;
    // The row's name, or "Unlabelled <section>/<parameter>"; false for an index out of range.
    bool midiAssociationGetEntry(int index, std::string& controlName, int& controlParameter,
                                 int& commandChannel) const override;
    // The low bytes of the two values replace the entry's controller and command.
    void midiAssociationReplaceEntry(int index, int controlParameter, int commandChannel) override;
    void midiAssociationDeleteEntry(int index, bool fromGUI) override;
    void midiRemoveAssociationsForSection(int section);
    void midiGuiAutomationsRefresh();
    bool hasMIDIDeviceAvailable() const;
    static std::string midiFormattedNameForControl(std::string_view name) { return MidiFormattedNameForControl(name); }
    std::string midiFormattedName(std::string_view name) const override { return MidiFormattedNameForControl(name); }
    StoreLinkFacts storeLinkFacts() const override;
    // The first foot-controller entry with the controller: its shown name ("" when none)
    // and its index (-1 when none).
    std::string midiAssociationGetEntryNameForCC(int controller) const override;
    int midiAssociationGetIndexFromCC(int controller) const override;

    // ---- global controls; fromGUI picks the foot controller's table
    int midiSettingGetChannel() const override;
    void midiSettingSetChannel(int channel) override;
    // -1 when the slot is empty or the id out of range.
    int midiSettingGetCC(int id, bool fromGUI) const override;
    bool midiSettingLearnActive() const;
    void midiSettingLearnStart(int id, bool fromGUI) override;
    void midiSettingLearnCancel();
    // Keeps a completed learn: the board's in its settings, MIDI's 0 to 7 in the user defaults.
    void midiSettingLearnComplete();
    void midiSettingClear(int id, bool fromGUI) override;

    // ---- the foot controller
    bool stompdeckWasEverConnected() const;
    StompdeckEngine& stompdeck() override { return *stompdeck_; }
    void midiProcessStompdeckPacket(const Platform::Midi::MidiPacketList& packets);
    void handleMidiBankPrevious();
    void handleMidiBankNext();
    void handleBoardSwitchMode();
    // With a board set up and no foot-controller entries, switches A to D bypass stomps 1 to 4.
    void autoLinkStompsToStompdeck();
    void enableStompdeckAssociations(bool enabled);
    bool stompDeckAssociationsEnabled() const;
    void enableStompdeckGlobalAssociations(bool enabled);
    bool stompDeckExternalPedalAssociatedToParameter(int parameter, int section) const;
    bool parameterIsAssociated(int parameter, int section, bool toStompdeck) const;
    void updateStompdeckLed(int led);
    void updateStompdeckLedFromParameter(int parameter, int section);
    void updateStompdeckLedFromAssociation(const Vorn::tTWMidiAssociation& entry);
    void didChangeMode();
    void didInitializeBluetoothService();

    // ---- IDspEngineHost
    void enforceBypassForCNFX() override;
    void checkAccelerometerActivation() override;
    void changeAudioBufferSize(int frames) override;
    void audioRouteChanged(const std::string& inputRoute, const std::string& outputRoute) override;
    void audioPlayWithoutRouteChange() override { safeUnmute(); }
    // stop() above serves the engine bridge too.
    bool isRoutingHostConnected() override { return isAudiobusConnected(); }
    void onInterAppAudioConnectionChanged() override;
    void updateTempoToHost() override;
    void onMidiGuiLearnSuccess() override;
    void onMidiGuiSectionParameterChanged(int section, int parameter) override;
    void onMidiProgramChange(int program) override;
    void onMidiGuiSectionParameterAutomated(int section, int parameter) override;
    void onMidiGuiSettingParameter(int setting, float value) override;
    std::string readHwMachine() override { return probes_.readHwMachine(); }
    void setIndexForSystemPlatform(int device) override { indexForSystemPlatform_ = device; }
    bool deviceSupportsTunerProcessing() override { return probes_.deviceSupportsTunerProcessing(); }

    // ---- IPresetDrumsProvider
    std::string saveDrumsAsXml() override;
    void loadDrumsFromXml(const std::string& xml) override;

    // State a start-up or a test inspects.
    bool noFeedbackForcedOn() const { return noFeedbackForcedOn_; }
    bool noFeedbackForcedOff() const { return noFeedbackForcedOff_; }
    int preferredBufferSize() const { return preferredBufferSize_; }

    // ---- the main screen's start-up, callbacks and monitor (the rest of its seam is above)
    double sessionSampleRate() const override;
    double sessionPreferredSampleRate() const override;
    double sessionBufferFrames() const override { return currentBufferSize_; }
    double sessionPreferredBufferFrames() const override
    {
        return preferredBufferSize_ != 0 ? preferredBufferSize_ : currentBufferSize_;
    }
    bool deviceSupportsStudio() const override { return probes_.deviceSupportsStudio(); }
    bool applicationSupportsCadencer() const override { return probes_.applicationSupportsCadencer(); }
    DrumEngineDelegate* drumEngineDelegate() const override;
    void setDrumEngineDelegate(DrumEngineDelegate* delegate) override;
    void loadDrumSounds() override;
    Platform::UserDefaults& userDefaults() override { return defaults(); }
    UXDeferredAlert& alerts() override { return *services_.alerts; }
    Platform::NotificationCenter& notifications() override { return *services_.notifications; }
    const Platform::Folders& folders() const override { return services_.files->folders(); }
    bool machineHasBuiltInMic() const override { return probes_.machineHasBuiltInMic(); }

    // ---- the recorder screen (KelvoAppEngineRecorder.cpp)
    IRecorderMultiTrax* recorderMultiTrax() const override { return recorderMultiTrax_.get(); }
    void setTransportTrigger(int type, bool on) override;
    bool transportTrigger(int type) const override;
    void drumsPlayFromExternal() override;
    void drumsStopFromExternal() override;
    void drumsLoopUpdatedFromExternal() override;
    int drumsFramePositionRoundToBeat(int frame) const override;
    int drumsFramesForBeats(int beats) const override;
    void drumsNewDefaultDocument() override;

    // ---- the sharing accounts and the support report (KelvoAppEngineSharing.cpp)
    SharingAccounts& sharingAccounts() override;
    ReachabilityAlerts& reachabilityAlerts() override;
    const Platform::NetSettings& sharingNetSettings() override;
    SoundCloudUploadManager& soundCloudManager() override;
    void sendSupportReport() override;
    // The report's facts: this edition's identifier, version and build, the vendor
    // identifier and the system's description.
    ReportFacts supportReportFacts() const;

private:
    Platform::UserDefaults& defaults() const { return *services_.defaults; }
    SharingServices& sharing();
    void trace(std::string_view step) const;
    void setupSettingsParameters();
    void startDelayedSaveTimer();
    void saveChanges();
    void setBoolAndSynchronizeWhenAbsent(std::string_view key, bool fallback);
    std::unique_ptr<Platform::Bluetooth::Central> makeBluetoothCentral() const;
    void setupStompdeck();
    void loadStompdeckGlobalControls();
    bool stompdeckReady() const;
    std::string associationName(const Vorn::tTWMidiAssociation& entry) const;
    template <typename Match>
    bool anyAssociation(bool fromBoard, Match match) const;

    KelvoAppServices services_;
    DeviceProbes probes_;

    std::unique_ptr<DspEngine> dspEngine_;
    // The studio bridge the DSP engine owns; null before initEngine and after teardown.
    DawMultiTrax* multiTrax_ = nullptr;
    std::unique_ptr<AudioIOBase> dspAudioHardware_;
    std::unique_ptr<AudiobusIO> audiobus_;
    bool playing_ = false;
    bool accelerometerOn_ = false;
    bool noFeedbackForcedOn_ = false, noFeedbackForcedOff_ = false;
    int currentBufferSize_ = 0;
    int preferredBufferSize_ = 0;
    int metronomeStatus_ = 0;
    std::optional<PitchwiseWave> latestWave_;
    bool autoSleep_ = false, ultraLowBufferSize_ = false, retainSettings_ = true;
    bool inputMonitorMode_ = false, playbackMonitorMode_ = true;
    bool engineMutedByApp_ = false;
    bool metronomeActiveFromTools_ = false, recordPreRollEnabled_ = false;
    int noFeedbackMode_ = 2;
    std::unique_ptr<KelvoAppPlayer> filePlayer_;
    std::unique_ptr<KelvoAppDemoPlayer> demoPlayer_;
    std::unique_ptr<InterAppAudioEngine> interAppEngine_;
    KelvoAppEngineDelegate* delegate_ = nullptr;
    std::unique_ptr<NXTimer> timedSaveChanges_;
    float levelIn_ = 0.5f, levelOut_ = 0.5f;
    std::string currentInputRoute_, currentOutputRoute_;
    int indexForSystemPlatform_ = 0;
    std::unique_ptr<NXTimer> idleTimer_;
    unsigned idleTickNeeds_ = 0;
    // Outlives the device (a member destroyed after the destructor stopped it), so a late
    // wake from the render thread never meets a destroyed descriptor.
    std::unique_ptr<Platform::MainThreadWake> mainThreadTasksWake_;
    std::unique_ptr<DrumMachine> drumMachine_;
    std::unique_ptr<StudioDrumEngineDelegate> drumEngineDelegate_;
    std::unique_ptr<DrumsEngineBridge> drumsEngineBridge_;
    std::unique_ptr<DrumsEnginePreviewBridge> drumsEnginePreviewBridge_;
    int defaultInputChannel_ = 0;
    bool idleTimerDisabled_ = false;
    TimelineTempoSink* timelineTempo_ = nullptr;
    Platform::NotificationObserver routingObserver_;
    size_t clickFrames_ = 0;
    std::unique_ptr<StompdeckEngine> stompdeck_;
    std::array<Platform::NotificationObserver, 3> stompdeckObservers_;
    // The studio as the recorder screen's contract; goes before the studio.
    std::unique_ptr<RecorderMultiTrax> recorderMultiTrax_;
    // The routing host's playback, record and rewind triggers.
    std::array<bool, 3> transportTriggers_{};
    // Made on first use.
    std::unique_ptr<SharingServices> sharing_;
};
